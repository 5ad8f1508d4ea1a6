/*
 * Reads the camera's shown settings out of libgphoto2's widget tree and writes a single changed
 * one back. Both session methods fetch a fresh configuration tree and own it only for the call, so
 * no widget is kept between them. Reading turns widgets into plain settings with text values;
 * changing converts such a text back by the widget's kind and sends the tree to the camera.
 */
#include <gphoto2/gphoto2-camera.h>
#include <gphoto2/gphoto2-result.h>
#include <gphoto2/gphoto2-widget.h>

#include <charconv>
#include <cstdio>
#include <memory>

#include "camera/gphoto_session.h"

namespace {

// Only the root of a tree may be held this way: gp_widget_free releases the children with it, and
// widgets looked up by name point into that tree.
struct WidgetFree {
    void operator()(CameraWidget* widget) const { gp_widget_free(widget); }
};
using Widgets = std::unique_ptr<CameraWidget, WidgetFree>;

// Six significant digits hide the noise of a float widened to double: 0.1f gives "0.1", not
// 0.100000001490116, and 5 gives "5".
std::string RangeText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// The widget's setting, or none for a kind the program does not show.
std::optional<CameraSetting> SettingOf(CameraWidget* widget) {
    CameraWidgetType type = GP_WIDGET_WINDOW;
    const char* name = nullptr;
    const char* label = nullptr;
    if (gp_widget_get_type(widget, &type) < GP_OK || gp_widget_get_name(widget, &name) < GP_OK ||
        gp_widget_get_label(widget, &label) < GP_OK) {
        return std::nullopt;
    }
    CameraSetting setting;
    setting.name = name != nullptr ? name : "";
    setting.label = label != nullptr && *label != '\0' ? label : setting.name;
    switch (type) {
        case GP_WIDGET_RADIO:
        case GP_WIDGET_MENU: {
            setting.kind = CameraSetting::Kind::Choice;
            for (int i = 0; i < gp_widget_count_choices(widget); ++i) {
                const char* choice = nullptr;
                if (gp_widget_get_choice(widget, i, &choice) == GP_OK && choice != nullptr) {
                    setting.choices.emplace_back(choice);
                }
            }
            const char* value = nullptr;
            // gp_widget_get_value writes through an untyped pointer: the variable must be a char
            // pointer for a radio or menu, a float for a range and an int for a toggle.
            if (gp_widget_get_value(widget, &value) < GP_OK) return std::nullopt;
            setting.value = value != nullptr ? value : "";
            break;
        }
        case GP_WIDGET_RANGE: {
            setting.kind = CameraSetting::Kind::Range;
            float value = 0;
            if (gp_widget_get_range(widget, &setting.minimum, &setting.maximum, &setting.step) <
                    GP_OK ||
                gp_widget_get_value(widget, &value) < GP_OK) {
                return std::nullopt;
            }
            setting.value = RangeText(value);
            break;
        }
        case GP_WIDGET_TOGGLE: {
            setting.kind = CameraSetting::Kind::Toggle;
            int value = 0;
            if (gp_widget_get_value(widget, &value) < GP_OK) return std::nullopt;
            setting.value = value != 0 ? "1" : "0";
            break;
        }
        default:
            return std::nullopt;
    }
    return setting;
}

// Sets the widget from `value` as its kind reads it; an error for a value it cannot take.
int SetWidget(CameraWidget* widget, const std::string& value) {
    CameraWidgetType type = GP_WIDGET_WINDOW;
    if (const int got = gp_widget_get_type(widget, &type); got < GP_OK) return got;
    switch (type) {
        case GP_WIDGET_RADIO:
        case GP_WIDGET_MENU:
            return gp_widget_set_value(widget, value.c_str());
        case GP_WIDGET_RANGE: {
            float number = 0;
            // The whole text must be a number: "5.6" is taken, "5.6x" stops before the x and is
            // refused, and an empty text is an error of from_chars itself.
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), number);
            if (error != std::errc() || end != value.data() + value.size()) {
                return GP_ERROR_BAD_PARAMETERS;
            }
            return gp_widget_set_value(widget, &number);
        }
        case GP_WIDGET_TOGGLE: {
            if (value != "0" && value != "1") return GP_ERROR_BAD_PARAMETERS;
            const int on = value == "1" ? 1 : 0;
            return gp_widget_set_value(widget, &on);
        }
        default:
            return GP_ERROR_NOT_SUPPORTED;
    }
}

}  // namespace

// Each inner list holds alternative names for one setting, first choice first; the outer order is
// the order ReadSettings lists them in. The array is static because the span only points to it.
std::span<const std::vector<std::string_view>> GphotoSettingNames() {
    static const std::vector<std::string_view> kNames[] = {
        {"iso", "isospeed"}, {"aperture", "f-number"},        {"shutterspeed", "shutterspeed2"},
        {"whitebalance"},    {"imagequality", "imageformat"}, {"capturetarget"},
    };
    return kNames;
}

// A failed read leaves `settings` empty. A setting the camera lacks is skipped without making the
// result an error, so the list may be shorter than the names.
GphotoResult GphotoSession::ReadSettings(std::vector<CameraSetting>& settings) {
    settings.clear();
    CameraWidget* made = nullptr;
    const GphotoResult result = ClassifyResult(gp_camera_get_config(camera_, &made, context_));
    if (!result.Ok()) return result;
    const Widgets root(made);
    for (const std::vector<std::string_view>& names : GphotoSettingNames()) {
        for (const std::string_view name : names) {
            CameraWidget* widget = nullptr;
            if (gp_widget_get_child_by_name(root.get(), std::string(name).c_str(), &widget) <
                GP_OK) {
                continue;
            }
            // The search for this setting ends at the first widget that can be shown. If "iso"
            // exists but is of another kind, "isospeed" is still tried.
            if (std::optional<CameraSetting> setting = SettingOf(widget)) {
                settings.push_back(std::move(*setting));
                break;
            }
        }
    }
    return result;
}

GphotoResult GphotoSession::ChangeSetting(const std::string& name, const std::string& value) {
    CameraWidget* made = nullptr;
    if (const GphotoResult read = ClassifyResult(gp_camera_get_config(camera_, &made, context_));
        !read.Ok()) {
        return read;
    }
    const Widgets root(made);
    CameraWidget* widget = nullptr;
    if (const int found = gp_widget_get_child_by_name(root.get(), name.c_str(), &widget);
        found < GP_OK) {
        return ClassifyResult(found);
    }
    // Nothing has reached the camera yet: a refused value only discards the local tree.
    if (const int set = SetWidget(widget, value); set < GP_OK) return ClassifyResult(set);
    return ClassifyResult(gp_camera_set_config(camera_, root.get(), context_));
}
