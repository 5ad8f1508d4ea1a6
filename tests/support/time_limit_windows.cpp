#include <future>
#include <memory>
#include <thread>

#include "support/time_limit.h"

// Without fork the action runs on a thread of its own; one that overruns is left behind
// and ends with the test program.
bool RunWithinSeconds(unsigned seconds, const std::function<bool()>& action) {
    auto result = std::make_shared<std::promise<bool>>();
    std::future<bool> finished = result->get_future();
    std::thread([result, action] { result->set_value(action()); }).detach();
    if (finished.wait_for(std::chrono::seconds(seconds)) != std::future_status::ready) {
        return false;
    }
    return finished.get();
}
