/*
 * Checks that a filter text, made of labels and patterns separated by |, becomes Qt name filters
 * with the patterns listed in the last brackets.
 */
#include "platform/qt_dialogs.h"

#include <gtest/gtest.h>

namespace {

TEST(QtDialogsTest, FilterTextBecomesQtNameFilters) {
    const std::vector<FileFilter> filters = ParseFileFilters(
        "JPEG(*.jpg,*.jpeg)|*.jpg;*.jpeg|すべてのWebページ (*.htm,*html,*mht,*mhtml)|"
        "*.htm;*.html;*.mht;*.mhtml||");
    EXPECT_EQ(
        QtNameFilters(filters),
        (QStringList{"JPEG(*.jpg,*.jpeg) (*.jpg *.jpeg)",
                     "すべてのWebページ (*.htm,*html,*mht,*mhtml) (*.htm *.html *.mht *.mhtml)"}));
}

}  // namespace
