#include "picture/colour_profile.h"

#include <lcms2.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct ProfileCloser {
    void operator()(void* profile) const { cmsCloseProfile(profile); }
};
struct TransformDeleter {
    void operator()(void* transform) const { cmsDeleteTransform(transform); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;
using Transform = std::unique_ptr<void, TransformDeleter>;

// A damaged profile is a photograph without a usable profile, not something to report.
void IgnoreErrors(cmsContext, cmsUInt32Number, const char*) {}

// A transform from the profile, when it describes `space`, to sRGB rows of blue, green, red.
Transform ToSrgb(const uint8_t* profile, size_t size, cmsColorSpaceSignature space,
                 cmsUInt32Number format) {
    if (profile == nullptr || size == 0) return nullptr;
    static const bool quiet = [] {
        cmsSetLogErrorHandler(IgnoreErrors);
        return true;
    }();
    static_cast<void>(quiet);
    const Profile source(cmsOpenProfileFromMem(profile, static_cast<cmsUInt32Number>(size)));
    if (!source || cmsGetColorSpace(source.get()) != space) return nullptr;
    const Profile srgb(cmsCreate_sRGBProfile());
    // Relative colorimetric keeps every colour sRGB can show exactly as the camera saw it
    // and clips only the ones beyond it; the profiles cameras embed (Adobe RGB, Display P3,
    // ProPhoto) are matrix profiles without perceptual tables, so perceptual would come to
    // the same. Black-point compensation keeps the deepest shadows black, which matters
    // most for print profiles, whose black is far from sRGB's.
    // A print profile without the tables that find its black point is still used.
    Transform transform(cmsCreateTransform(source.get(), format, srgb.get(), TYPE_BGR_8,
                                           INTENT_RELATIVE_COLORIMETRIC,
                                           cmsFLAGS_BLACKPOINTCOMPENSATION));
    if (!transform) {
        transform.reset(cmsCreateTransform(source.get(), format, srgb.get(), TYPE_BGR_8,
                                           INTENT_RELATIVE_COLORIMETRIC, 0));
    }
    return transform;
}

}  // namespace

void ConvertToSrgb(const uint8_t* profile, size_t size, PictureSurface& picture) {
    if (!picture.HoldsPicture()) return;
    const Transform transform(ToSrgb(profile, size, cmsSigRgbData, TYPE_BGR_8));
    if (!transform) return;
    const auto width = static_cast<cmsUInt32Number>(picture.width);
    std::vector<uint8_t> converted(static_cast<size_t>(picture.width) * 3);
    for (int y = 0; y < picture.height; ++y) {
        uint8_t* row = picture.RowFromTop(y);
        cmsDoTransform(transform.get(), row, converted.data(), width);
        std::copy(converted.begin(), converted.end(), row);
    }
}

CmykToSrgb::CmykToSrgb(const uint8_t* profile, size_t size, bool inverted)
    : transform_(ToSrgb(profile, size, cmsSigCmykData, inverted ? TYPE_CMYK_8_REV : TYPE_CMYK_8)
                     .release()) {}

CmykToSrgb::~CmykToSrgb() {
    if (transform_ != nullptr) cmsDeleteTransform(transform_);
}

void CmykToSrgb::ConvertRow(const uint8_t* cmyk, int width, uint8_t* bgr) const {
    cmsDoTransform(transform_, cmyk, bgr, static_cast<cmsUInt32Number>(width));
}
