/*
 * Checks that TrimSession::FitView shrinks the trim view into a given room, keeps its shape and
 * leaves at least one pixel each way.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>

#include "edit/trim_session.h"
#include "ports/trim_window.h"

namespace {

// Stands for a room side without a limit.
constexpr int kAny = std::numeric_limits<int>::max();

TEST(TrimViewFitTest, ViewShrinksToTheRoomKeepingItsShape) {
    struct Case {
        std::pair<int, int> view;
        TrimViewRoom room;
        std::pair<int, int> fitted;
    };
    // The tighter side decides: 610 by 406 in a room 305 wide halves both, giving 406 * 305 / 610
    // = 203. A default room {} leaves the view alone.
    for (const Case& c : {
             Case{{610, 406}, {}, {610, 406}},
             Case{{610, 406}, {610, 406}, {610, 406}},
             Case{{610, 406}, {305, 1000}, {305, 203}},
             Case{{610, 406}, {1000, 203}, {305, 203}},
             Case{{406, 610}, {500, 305}, {203, 305}},
             // Products of a side and an unlimited room side stay exact.
             Case{{610, 610}, {kAny, 100}, {100, 100}},
             Case{{610, 610}, {100, kAny}, {100, 100}},
             // A sliver and an empty room still leave one pixel.
             Case{{610, 1}, {305, 305}, {305, 1}},
             Case{{610, 406}, {0, -5}, {1, 1}},
         }) {
        SCOPED_TRACE(std::to_string(c.room.width) + "x" + std::to_string(c.room.height));
        TrimSession trim;
        trim.viewWidth = c.view.first;
        trim.viewHeight = c.view.second;
        trim.FitView(c.room);
        EXPECT_EQ(std::make_pair(trim.viewWidth, trim.viewHeight), c.fitted);
    }
}

}  // namespace
