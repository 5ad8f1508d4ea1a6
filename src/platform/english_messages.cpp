/*
 * Supplies the English wording for texts that the program looks up by their source text.
 * EnglishMessages::translate receives a context and a source text: in the context "messages" the
 * text is traced back to its message number and the number leads to the English line, while in the
 * context "engine" it is looked up directly in a small table of labels. Both tables are constants
 * built into the program, so lookups share no changing state and need no preparation. A text
 * without an English line yields a null string, not an error.
 */
#include "platform/english_messages.h"

#include <cstring>
#include <string_view>
#include <utility>

#include "ports/messages.h"

namespace {

// One line for every message of the engine's table, by its number; the markers %1, %2 stay.
constexpr std::pair<int, const char*> kEnglishMessages[] = {
    {128, "Vextrona"},
    {129, "Could not open the temporary file"},
    {130, "Could not read the web file"},
    {131, "The number is out of range"},
    {133, "Could not initialise the camera interface.\nDo you want to set up the camera?"},
    {134, "Could not set the storage format"},
    {135, "Could not take the photograph"},
    {136, "Could not fetch the photograph from the camera"},
    {137, "Could not read the photograph"},
    {138, "Could not save the photograph"},
    {139, "Could not start the web browser"},
    {141, "No pictures could be found in the page"},
    {142, "Could not read the template file. Please choose a template file."},
    {143, "No template file is defined. Please choose a template file."},
    {144, "Could not create the web file"},
    {145, "Could not create the picture"},
    {146, "Could not copy the picture file"},
    {147, "Choose the folder that receives the photographs"},
    {154, "The online help cannot be found. An Internet connection is needed to view this page."},
    {155,
     "The help file cannot be found. Do you want to view the online help? An Internet "
     "connection is needed to view this page."},
    {157,
     "The Canon camera is not connected properly. Please check that its model is supported by "
     "this program."},
    {158,
     "The Nikon camera is not connected properly. Please check that its model is supported by "
     "this program.\nAlso check that the camera's USB setting is MTP/PTP."},
    {159,
     "Internet Explorer is running.\nWhen pictures are checked in the browser, the browser may "
     "not be closed."},
    {160, "Could not create the picture"},
    {161, "The folder [%1] does not exist. Do you want to create it?"},
    {162, "Could not create the folder"},
    {163, "Could not copy the file [%1]"},
    {164, "No camera has been set up.\nDo you want to set up the camera?"},
    {165,
     "The picture [%1] of an image tag is given by a direct URL, which this program cannot "
     "handle.\nPlease give it as a path relative to the web page."},
    {166, "The web page that is open now will be closed.\nDo you want to open a new web page?"},
    {167, "The capture folder [%1] cannot be found. Photographs will be saved in %2."},
    {168, "The chosen capture folder does not exist."},
    {169, "Do you want to start the tutorial that teaches how to use this program?"},
    {170,
     "To continue the tutorial, connect the camera and set its model.\nDo you want to continue "
     "the tutorial?"},
    {171, "This template has a fixed number of pictures, so the number cannot be chosen"},
    {172, "The camera was disconnected.\nConnect it again, then restart this program"},
    {173, "Please operate Vextrona as the web browser shows"},
    {174, "The tutorial cannot run while the web browser is open.\nPlease close the web browser."},
    {175, "Please give a number of pictures from 1 to 9999"},
    {180, "Please give a picture width and height from 1 to 9999"},
    {190,
     "No camera usable with gphoto2 was found.\nSwitch the camera on, connect it with a USB "
     "cable, then set up the camera again."},
    {191,
     "The camera [%1] was not found at the port [%2].\nCheck the camera's power and connection, "
     "and the camera name and port in the settings."},
    {192,
     "The camera [%1] (port [%2]) is used by another program (the USB device could not be "
     "claimed).\nIf the desktop mounts the camera by itself, eject the camera in the file "
     "manager or end the program that uses it, such as gvfs-gphoto2-volume-monitor, then set "
     "up the camera again."},
    {193, "Cannot connect to the camera [%1].\n%2"},
    {194,
     "Only a photograph that is not a JPEG [%1] came from the camera.\nSet the camera's image "
     "quality to JPEG or RAW+JPEG."},
    {195, "The watched folder [%1] cannot be found.\nChoose an existing folder in the settings."},
    {196, "Waiting for photographs to arrive in the folder [%1]"},
    {197, "Skipped the damaged JPEG file [%1]"},
    {198,
     "The last picture has been shot, so %1 photographs were left in the folder without being "
     "imported"},
    {199, "Choose the folder that the photographs arrive in"},
    {200, "Choose the camera to use"},
    {201, "Could not write the settings file [%1].\nChanged settings will not be kept."},
    {202, "Do you want to create the picture in the folder [%1], outside the web page's folder?"},
    {203,
     "Vextrona is already running in the folder [%1].\nOnly one window at a time can use the "
     "same folder."},
    {206,
     "Could not initialise the camera interface.\nCheck the camera's connection and settings."},
    {209, "%2 of the %1 dropped photographs were taken into the pictures"},
    {260, "The photograph now in slot %1"},
    {261,
     "Enter the time a photograph stays in view after the shot in milliseconds, from 0 to "
     "10000"},
    {262, "Discard the changes to the frame and the angle and close?"},
    {263, "The photograph is portrait, so the picture of slot %1 became portrait"},
    {210, "%1 other sizes are written too"},
    {220,
     "The RAW file holds no JPEG preview of the picture's size, so the photograph could not be "
     "read.\nSet the camera to record RAW+JPEG, or open the photograph converted to JPEG."},
    {250, "Could not save the history of changes.\nThe picture itself was saved."},
    {251, "There is no change to undo"},
    {252, "There is no change to redo"},
    {240, "The camera was disconnected.\nConnect it again and the program reconnects by itself"},
    {241, "Reconnected to the camera [%1]"},
    {242, "The camera could not set [%1] to [%2].\n%3"},
};

// The labels of the engine's file filters and of its Linux cameras.
constexpr std::pair<std::string_view, const char*> kEnglishEngineTexts[] = {
    {"すべてのWebページ (*.htm,*html,*mht,*mhtml)", "All web pages (*.htm,*html,*mht,*mhtml)"},
    {"写真 (JPEG,PNG,TIFF,HEIF,RAW)", "Photographs (JPEG,PNG,TIFF,HEIF,RAW)"},
    {"USB カメラ (gphoto2)", "USB camera (gphoto2)"},
    {"フォルダー監視", "Watched folder"},
};

// Compares the label with each table entry in turn and returns a pointer to a constant, which
// stays valid for the whole run, or null when the label is not listed.
const char* EnglishEngineText(std::string_view text) {
    for (const auto& [japanese, english] : kEnglishEngineTexts) {
        // The whole text has to agree, byte for byte, blanks and punctuation included. When a
        // label changes where it is used, its key in the table must change with it, or the label
        // is shown untranslated.
        if (japanese == text) return english;
    }
    return nullptr;
}

// Finds the number behind a source text by comparing it with the MessageText of every id that
// MessageIds gives, then asks EnglishMessageText for that number. The source wording is therefore
// not repeated in this file: rewording a message there leaves the lookup intact, and a new message
// needs only a row under its number in kEnglishMessages.
const char* EnglishMessageBySource(std::string_view text) {
    for (const int id : MessageIds()) {
        // The first id with this text decides, even when it has no English line and null is
        // returned. Ids that share a source text should therefore have the same English line,
        // since the text alone cannot tell them apart.
        if (MessageText(id) == text) return EnglishMessageText(id);
    }
    return nullptr;
}

}  // namespace

// Goes through the table from the top and returns the first row with this number, or null for a
// number without a row, such as 132. The rows are not in ascending order, since 210 follows 263
// and 240 follows 252, so a binary search would miss entries unless the table were sorted first.
const char* EnglishMessageText(int id) {
    for (const auto& [number, text] : kEnglishMessages) {
        if (number == id) return text;
    }
    return nullptr;
}

// Has the signature of QTranslator::translate, which Qt calls for each text it is asked to
// translate once the translator is installed. The disambiguation and the plural count are left
// unnamed because neither takes part in the lookup: one source text has one English line, whatever
// the number in it.
QString EnglishMessages::translate(const char* context, const char* sourceText, const char*,
                                   int) const {
    // This has to come first, because both strcmp and the conversion to string_view read through
    // these pointers.
    if (context == nullptr || sourceText == nullptr) return {};
    const char* english = nullptr;
    // A context can equal at most one of the two names, so the second test never replaces a line
    // found by the first. Any other context leaves the pointer null.
    if (std::strcmp(context, "messages") == 0) english = EnglishMessageBySource(sourceText);
    if (std::strcmp(context, "engine") == 0) english = EnglishEngineText(sourceText);
    // A null QString, unlike an empty one, tells Qt that there is no translation here, so it goes
    // on to other installed translators and at last shows the source text. Markers come back
    // unfilled: message 161 still reads "The folder [%1] does not exist", and the caller puts the
    // folder in afterwards.
    return english != nullptr ? QString::fromUtf8(english) : QString();
}
