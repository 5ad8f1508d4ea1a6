#include "picture/heif_file.h"

#include <libheif/heif.h>

#include <memory>
#include <vector>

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

// A raw ICC profile ("prof" or "rICC"); the colour description of a "nclx" box is no ICC
// profile and leaves the picture as sRGB.
std::vector<uint8_t> ProfileOf(const heif_image_handle* handle) {
    const heif_color_profile_type type = heif_image_handle_get_color_profile_type(handle);
    if (type != heif_color_profile_type_prof && type != heif_color_profile_type_rICC) return {};
    std::vector<uint8_t> profile(heif_image_handle_get_raw_color_profile_size(handle));
    if (profile.empty() ||
        !Succeeded(heif_image_handle_get_raw_color_profile(handle, profile.data()))) {
        return {};
    }
    return profile;
}

}  // namespace

bool ReadHeifFile(const uint8_t* data, size_t size, StoredPhoto& photo) {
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
    StoredPhoto read;
    StartPicture(read.pixels, width, height);
    const bool premultiplied = heif_image_handle_is_premultiplied_alpha(primary) != 0;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = plane + static_cast<size_t>(y) * static_cast<size_t>(stride);
        if (alpha) {
            RgbaRowOverWhite(row, width, premultiplied, read.pixels.RowFromTop(y));
        } else {
            RgbRowToBgr(row, width, read.pixels.RowFromTop(y));
        }
    }
    read.iccProfile = ProfileOf(primary);
    photo = std::move(read);
    return true;
}
