#include "picture/heif_file.h"

#include <lcms2.h>
#include <libheif/heif.h>

#include <memory>
#include <utility>
#include <vector>

#include "picture/stored_photo.h"

namespace {

struct ContextFreer {
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HandleReleaser {
    void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct ImageReleaser {
    void operator()(heif_image* image) const { heif_image_release(image); }
};

bool Succeeded(const heif_error& error) {
    return error.code == heif_error_Ok;
}

struct NclxFreer {
    void operator()(heif_color_profile_nclx* nclx) const { heif_nclx_color_profile_free(nclx); }
};
struct ProfileCloser {
    void operator()(void* profile) const { cmsCloseProfile(profile); }
};

// An ICC profile of the primaries an "nclx" box names, with sRGB's tone curve, which its
// transfer of sRGB and of BT.709 (as displays show it) both come to. None for sRGB's own
// primaries, for unspecified ones and for the HDR transfers, which are left as they are.
std::vector<uint8_t> NclxProfile(const heif_image_handle* handle) {
    heif_color_profile_nclx* read = nullptr;
    if (!Succeeded(heif_image_handle_get_nclx_color_profile(handle, &read))) return {};
    const std::unique_ptr<heif_color_profile_nclx, NclxFreer> nclx(read);
    const bool srgbTransfer =
        nclx->transfer_characteristics == heif_transfer_characteristic_IEC_61966_2_1 ||
        nclx->transfer_characteristics == heif_transfer_characteristic_ITU_R_BT_709_5 ||
        nclx->transfer_characteristics == heif_transfer_characteristic_ITU_R_BT_601_6 ||
        nclx->transfer_characteristics == heif_transfer_characteristic_ITU_R_BT_2020_2_10bit ||
        nclx->transfer_characteristics == heif_transfer_characteristic_ITU_R_BT_2020_2_12bit;
    if (!srgbTransfer || nclx->color_primaries == heif_color_primaries_ITU_R_BT_709_5 ||
        nclx->color_primaries == heif_color_primaries_unspecified ||
        nclx->color_primary_white_y <= 0 || nclx->color_primary_red_y <= 0 ||
        nclx->color_primary_green_y <= 0 || nclx->color_primary_blue_y <= 0) {
        return {};
    }
    const cmsCIExyY white{nclx->color_primary_white_x, nclx->color_primary_white_y, 1};
    const cmsCIExyYTRIPLE primaries{{nclx->color_primary_red_x, nclx->color_primary_red_y, 1},
                                    {nclx->color_primary_green_x, nclx->color_primary_green_y, 1},
                                    {nclx->color_primary_blue_x, nclx->color_primary_blue_y, 1}};
    const double srgbCurve[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
    cmsToneCurve* curve = cmsBuildParametricToneCurve(nullptr, 4, srgbCurve);
    if (curve == nullptr) return {};
    cmsToneCurve* curves[3] = {curve, curve, curve};
    const std::unique_ptr<void, ProfileCloser> profile(
        cmsCreateRGBProfile(&white, &primaries, curves));
    cmsFreeToneCurve(curve);
    cmsUInt32Number size = 0;
    if (!profile || !cmsSaveProfileToMem(profile.get(), nullptr, &size) || size == 0) return {};
    std::vector<uint8_t> bytes(size);
    if (!cmsSaveProfileToMem(profile.get(), bytes.data(), &size)) return {};
    return bytes;
}

// A raw ICC profile ("prof" or "rICC"), or one made for the primaries of a "nclx" box.
std::vector<uint8_t> ProfileOf(const heif_image_handle* handle) {
    const heif_color_profile_type type = heif_image_handle_get_color_profile_type(handle);
    if (type == heif_color_profile_type_nclx) return NclxProfile(handle);
    if (type != heif_color_profile_type_prof && type != heif_color_profile_type_rICC) return {};
    std::vector<uint8_t> profile(heif_image_handle_get_raw_color_profile_size(handle));
    if (profile.empty() ||
        !Succeeded(heif_image_handle_get_raw_color_profile(handle, profile.data()))) {
        return {};
    }
    return profile;
}

}  // namespace

bool ReadHeifFile(const uint8_t* data, size_t size, const PartChooser& choose,
                  ReducedPhoto& photo) {
    const std::unique_ptr<heif_context, ContextFreer> context(heif_context_alloc());
    if (!context || !Succeeded(heif_context_read_from_memory_without_copy(context.get(), data, size,
                                                                          nullptr))) {
        return false;
    }
    heif_image_handle* primary = nullptr;
    if (!Succeeded(heif_context_get_primary_image_handle(context.get(), &primary))) return false;
    const std::unique_ptr<heif_image_handle, HandleReleaser> handle(primary);
    // Both the stored size and the turned one: either is what gets allocated.
    const int width = heif_image_handle_get_width(primary);
    const int height = heif_image_handle_get_height(primary);
    const int storedWidth = heif_image_handle_get_ispe_width(primary);
    const int storedHeight = heif_image_handle_get_ispe_height(primary);
    // The decoder widens a coded picture smaller than the size the file claims to that size:
    // a file needs at least a byte for every 128 x 128 pixels (a photograph takes thousands
    // of times more), or a few hundred bytes would have a huge picture allocated.
    constexpr unsigned long long kMostPixelsPerByte = 128 * 128;
    if (width <= 0 || height <= 0 ||
        static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height) >
            kMostPixelsPerByte * size ||
        !PhotoSizeReadable(static_cast<unsigned>(width), static_cast<unsigned>(height)) ||
        (storedWidth > 0 && storedHeight > 0 &&
         !PhotoSizeReadable(static_cast<unsigned>(storedWidth),
                            static_cast<unsigned>(storedHeight)))) {
        return false;
    }
    const bool alpha = heif_image_handle_has_alpha_channel(primary) != 0;
    heif_image* decoded = nullptr;
    // The decoder turns and mirrors the picture as the file's transformations say.
    if (!Succeeded(heif_decode_image(
            primary, &decoded, heif_colorspace_RGB,
            alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, nullptr))) {
        return false;
    }
    const std::unique_ptr<heif_image, ImageReleaser> image(decoded);
    const int outWidth = heif_image_get_width(decoded, heif_channel_interleaved);
    const int outHeight = heif_image_get_height(decoded, heif_channel_interleaved);
    int stride = 0;
    const uint8_t* plane =
        heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
    if (plane == nullptr || outWidth != width || outHeight != height ||
        stride < width * (alpha ? 4 : 3)) {
        return false;
    }
    // The decoder turned the picture already.
    PartReducer reducer;
    if (!reducer.Plan(width, height, kUpright, choose)) return false;
    std::vector<uint8_t> bgr(static_cast<size_t>(width) * 3);
    const bool premultiplied = heif_image_handle_is_premultiplied_alpha(primary) != 0;
    for (int y = reducer.FirstRow(); y < reducer.EndRow(); ++y) {
        const uint8_t* row = plane + static_cast<size_t>(y) * static_cast<size_t>(stride);
        if (alpha) {
            RgbaRowOverWhite(row, width, premultiplied, bgr.data());
        } else {
            RgbRowToBgr(row, width, bgr.data());
        }
        reducer.AddRow(y, bgr.data());
    }
    ReducedPhoto read;
    if (!reducer.Finish(read)) return false;
    read.iccProfile = ProfileOf(primary);
    photo = std::move(read);
    return true;
}
