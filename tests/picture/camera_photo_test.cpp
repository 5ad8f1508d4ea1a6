// Photographs as cameras write them: EXIF orientation, embedded ICC profiles, grey files
// and camera metadata, read and imported into a slot.
#include <gtest/gtest.h>
#include <lcms2.h>
#include <libheif/heif.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "page/page_fixture.h"
#include "picture/orientation.h"
#include "picture/picture_file.h"
#include "support/camera_photos.h"
#include "support/photo_formats.h"

namespace {

// Top left, top right, bottom left, bottom right, as 0x00BBGGRR: the first is red 208, green 64,
// blue 32. Four different colours make a turn or a mirroring show up in the corners.
constexpr uint32_t kQuadrantColours[4] = {0x002040D0, 0x0040B040, 0x00C04030, 0x0030D0E0};
constexpr int kUprightWidth = 64;
constexpr int kUprightHeight = 48;

std::string TiffOf(const std::string& exif) {
    // Drops the six bytes, Exif and two NULs, that stand before the TIFF header in a JPEG's EXIF
    // block, since ExifOrientation is given the TIFF data alone.
    return exif.substr(6);
}

int OrientationOfTiff(const std::string& tiff) {
    return ExifOrientation(reinterpret_cast<const uint8_t*>(tiff.data()), tiff.size());
}

TEST(ExifOrientationTest, ReadsTheTagAndTakesAnythingElseAsUpright) {
    std::string absurdOffset = TiffOf(OrientationExif(6));
    // Bytes 4 to 7 of the header give the place of the first directory. In Intel order these say
    // 0xFFFFFFF0, far past the end and so close to the top that a 32-bit sum with a small length
    // would wrap round.
    absurdOffset.replace(4, 4, "\xF0\xFF\xFF\xFF", 4);
    std::string absurdCount = TiffOf(OrientationExif(6));
    // The entry count, at byte 8 where the directory starts, becomes 65535, which would need 65535
    // * 12 = 786420 bytes of entries.
    absurdCount.replace(8, 2, "\xFF\xFF", 2);
    std::string longType = TiffOf(OrientationExif(6));
    // 8 bytes of header, 2 of count, one entry of 12 and the 2-byte tag number lead to the type
    // field of the second entry; 4 is LONG, where an orientation is a SHORT.
    longType[8 + 2 + 12 + 2] = 4;
    struct Case {
        const char* name;
        std::string tiff;
        int orientation;
    };
    std::vector<Case> cases;
    for (int o = 1; o <= 8; ++o) {
        cases.push_back({"Intel order", TiffOf(OrientationExif(o)), o});
        cases.push_back({"Motorola order", TiffOf(OrientationExif(o, true)), o});
    }
    cases.push_back({"value 0", TiffOf(OrientationExif(0)), 1});
    cases.push_back({"value 9", TiffOf(OrientationExif(9)), 1});
    cases.push_back({"empty", "", 1});
    cases.push_back({"unknown byte order", "XX\x2A\0\x08\0\0\0", 1});
    // The second entry starts at byte 22 and its value at byte 30, so the tag, type and count are
    // present but the value is gone.
    cases.push_back({"cut inside the tag", TiffOf(OrientationExif(6)).substr(0, 30), 1});
    cases.push_back({"directory past the end", absurdOffset, 1});
    cases.push_back({"more entries than bytes", absurdCount, 1});
    cases.push_back({"tag of the wrong type", longType, 1});
    for (const Case& c : cases) {
        EXPECT_EQ(OrientationOfTiff(c.tiff), c.orientation) << c.name << " " << c.orientation;
    }
}

// ICC profiles as cameras embed them, made with lcms2's own primaries.
struct ProfileDeleter {
    // lcms2 hands out profiles as void pointers, so unique_ptr holds void and closes them here; it
    // does not call this for null.
    void operator()(void* profile) const { cmsCloseProfile(profile); }
};
using Profile = std::unique_ptr<void, ProfileDeleter>;

Profile RgbProfile(cmsCIExyY white, cmsCIExyYTRIPLE primaries,
                   const std::function<cmsToneCurve*()>& curve) {
    // curve runs three times because cmsCreateRGBProfile stores a single table for channels that
    // share a pointer; separate curves give three tables. The profile keeps its own copies, so the
    // curves are freed right after.
    cmsToneCurve* curves[3] = {curve(), curve(), curve()};
    Profile profile(cmsCreateRGBProfile(&white, &primaries, curves));
    for (cmsToneCurve* c : curves) cmsFreeToneCurve(c);
    return profile;
}

constexpr cmsCIExyY kD65{0.3127, 0.3290, 1.0};
constexpr cmsCIExyY kD50{0.3457, 0.3585, 1.0};

// Adobe RGB (1998) with its gamma as long tables, one for each channel, so that the profile
// takes several chunks.
Profile AdobeRgb() {
    // 20000 entries of 2 bytes in three curves are 120000 bytes, more than the 65519 that fit into
    // one JPEG chunk.
    std::vector<cmsUInt16Number> table(20000);
    for (size_t i = 0; i < table.size(); ++i) {
        table[i] = static_cast<cmsUInt16Number>(
            std::lround(65535.0 * std::pow(static_cast<double>(i) / 19999.0, 2.19921875)));
    }
    return RgbProfile(kD65, {{0.64, 0.33, 1}, {0.21, 0.71, 1}, {0.15, 0.06, 1}}, [&] {
        return cmsBuildTabulatedToneCurve16(nullptr, static_cast<cmsUInt32Number>(table.size()),
                                            table.data());
    });
}

Profile DisplayP3() {
    // Gamma, a, b, c and d of lcms2's curve type 4: (a * x + b) ^ gamma from d upwards and c * x
    // below. At 0.04045 both branches give about 0.0031, so the curve has no step.
    const double srgbCurve[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
    return RgbProfile(kD65, {{0.680, 0.320, 1}, {0.265, 0.690, 1}, {0.150, 0.060, 1}},
                      [&] { return cmsBuildParametricToneCurve(nullptr, 4, srgbCurve); });
}

Profile ProPhoto() {
    return RgbProfile(kD50, {{0.7347, 0.2653, 1}, {0.1596, 0.8404, 1}, {0.0366, 0.0001, 1}},
                      [] { return cmsBuildGamma(nullptr, 1.8); });
}

std::string ProfileBytes(const Profile& profile) {
    cmsUInt32Number size = 0;
    // The first call has no buffer and just reports the size; the second fills the string. A
    // profile that can't be saved gives an empty string.
    if (!cmsSaveProfileToMem(profile.get(), nullptr, &size)) return "";
    std::string bytes(size, '\0');
    cmsSaveProfileToMem(profile.get(), bytes.data(), &size);
    return bytes;
}

// The reference: an unoptimised floating-point lcms2 transform of the same pixels to sRGB
// (clipped, as any 8-bit picture is) and on to CIELAB.
std::vector<cmsCIELab> ReferenceLab(const Profile& profile, const PictureSurface& picture) {
    const Profile srgb(cmsCreate_sRGBProfile());
    const Profile lab(cmsCreateLab4Profile(nullptr));
    // Ends in doubles, so that rounding to 8 bits does not enter the reference.
    // cmsFLAGS_NOOPTIMIZE keeps lcms2 from replacing the calculation with a precomputed table.
    cmsHTRANSFORM toSrgb = cmsCreateTransform(
        profile.get(), TYPE_BGR_8, srgb.get(), TYPE_BGR_DBL, INTENT_RELATIVE_COLORIMETRIC,
        cmsFLAGS_BLACKPOINTCOMPENSATION | cmsFLAGS_NOOPTIMIZE);
    cmsHTRANSFORM toLab = cmsCreateTransform(srgb.get(), TYPE_BGR_DBL, lab.get(), TYPE_Lab_DBL,
                                             INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
    std::vector<cmsCIELab> result;
    std::vector<double> row(static_cast<size_t>(picture.width) * 3);
    std::vector<cmsCIELab> labRow(static_cast<size_t>(picture.width));
    for (int y = 0; y < picture.height; ++y) {
        cmsDoTransform(toSrgb, picture.RowFromTop(y), row.data(),
                       static_cast<cmsUInt32Number>(picture.width));
        // A wide-gamut colour can come out below 0 or above 1 in floating point; without the clip
        // the reference would hold colours that an sRGB picture can't show.
        for (double& value : row) value = std::clamp(value, 0.0, 1.0);
        cmsDoTransform(toLab, row.data(), labRow.data(),
                       static_cast<cmsUInt32Number>(picture.width));
        result.insert(result.end(), labRow.begin(), labRow.end());
    }
    cmsDeleteTransform(toSrgb);
    cmsDeleteTransform(toLab);
    return result;
}

// CIELAB of sRGB pixels, as a browser shows a picture without a profile.
std::vector<cmsCIELab> SrgbLab(const PictureSurface& picture) {
    // With sRGB as the source, the first step of ReferenceLab changes next to nothing, so both
    // sides of a comparison go through the same code.
    const Profile srgb(cmsCreate_sRGBProfile());
    return ReferenceLab(srgb, picture);
}

// Goes pixel by pixel, so both lists must come from pictures of the same size, and a must not be
// empty because of the division. The three ones are the neutral weights for lightness, chroma and
// hue.
double MeanDeltaE2000(const std::vector<cmsCIELab>& a, const std::vector<cmsCIELab>& b) {
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) sum += cmsCIE2000DeltaE(&a[i], &b[i], 1, 1, 1);
    return sum / static_cast<double>(a.size());
}

// Saturated ramps of every hue with light and shade, where wide-gamut files differ most.
PictureSurface ColourChart(int width, int height) {
    PictureSurface chart;
    chart.Create(width, height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Hue runs from 0 to 6 across and light from 1.0 down to about 0.4. At x = 0 the
            // distances d are 0, 2 and 2 for red, green and blue, which in the top row gives cyan
            // (0, 255, 255); half way across, hue 3 gives 3, 1 and 1, so pure red.
            const double hue = 6.0 * x / width;
            const double light = 1.0 - 0.6 * y / height;
            const auto channel = [&](double offset) {
                const double d = std::fabs(std::fmod(hue + offset, 6.0) - 3.0);
                return static_cast<uint8_t>(
                    std::lround(255 * light * std::clamp(d - 1.0, 0.0, 1.0)));
            };
            uint8_t* p = chart.RowFromTop(y) + x * 3;
            p[2] = channel(3.0);
            p[1] = channel(1.0);
            p[0] = channel(5.0);
        }
    }
    return chart;
}

struct NamedProfile {
    const char* name;
    std::function<Profile()> make;
};
const NamedProfile kProfiles[] = {
    {"Adobe RGB", AdobeRgb}, {"Display P3", DisplayP3}, {"ProPhoto", ProPhoto}};

TEST(CameraPhotoColourTest, EmbeddedProfilesAreConvertedToSrgb) {
    TempFolder folder;
    const PictureSurface chart = ColourChart(192, 64);
    // The same pixels without a profile decode to what the converter is given.
    PictureSurface decoded;
    ASSERT_TRUE(ReadPictureFile(folder.Write("plain.jpg", CameraJpeg(chart, {})), decoded));
    for (const NamedProfile& p : kProfiles) {
        SCOPED_TRACE(p.name);
        const Profile profile = p.make();
        const std::string bytes = ProfileBytes(profile);
        PictureSurface read;
        ASSERT_TRUE(ReadPictureFile(
            folder.Write("tagged.jpg", CameraJpeg(chart, {"", bytes, false})), read));
        // The reference starts from the decoded plain file, not from the chart, so that the loss
        // of JPEG coding is the same on both sides and what remains is the difference of the
        // colour conversion.
        const std::vector<cmsCIELab> reference = ReferenceLab(profile, decoded);
        EXPECT_LE(MeanDeltaE2000(SrgbLab(read), reference), 1.0);
        // Without the conversion the colours would be off by more than the conversion leaves.
        EXPECT_GT(MeanDeltaE2000(SrgbLab(decoded), reference), 1.5);
    }
    EXPECT_GT(ProfileBytes(AdobeRgb()).size(), 65519u) << "the profile takes several chunks";
}

TEST(CameraPhotoColourTest, UnusableProfilesLeaveThePixelsAsSrgb) {
    TempFolder folder;
    const PictureSurface chart = ColourChart(64, 32);
    PictureSurface plain;
    ASSERT_TRUE(ReadPictureFile(folder.Write("plain.jpg", CameraJpeg(chart, {})), plain));
    // A grey profile is valid in itself but does not fit a three-channel JPEG. The profile keeps
    // its own copy of the curve, which can therefore be freed at once.
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    const Profile grey(cmsCreateGrayProfile(&kD50, gamma));
    cmsFreeToneCurve(gamma);
    std::string damaged = ProfileBytes(DisplayP3());
    damaged.resize(damaged.size() / 2);
    std::string garbage(3000, '\x5A');
    for (const std::string& profile : {ProfileBytes(grey), damaged, garbage}) {
        PictureSurface read;
        ASSERT_TRUE(ReadPictureFile(
            folder.Write("tagged.jpg", CameraJpeg(chart, {"", profile, false})), read));
        EXPECT_EQ(read.pixels, plain.pixels);
    }
}

// A print profile of our own: inks with dot gain on an off-white paper whose deepest black
// is a dark grey, described as a CLUT from CMYK to CIELAB.
int PrintSampler(const cmsUInt16Number in[], cmsUInt16Number out[], void* toLab) {
    // The power of 0.8 makes ink print darker than its amount: 0.5 becomes about 0.57.
    const auto ink = [&](int i) { return std::pow(in[i] / 65535.0, 0.8); };
    const double k = ink(3);
    // No ink gives the paper, 0.94, 0.94 and 0.93; full black leaves 0.04, 0.04 and 0.05 whatever
    // the other inks are. A conversion that ignores the profile therefore misses both ends.
    const double rgb[3] = {0.04 + 0.9 * (1 - ink(0)) * (1 - k), 0.04 + 0.9 * (1 - ink(1)) * (1 - k),
                           0.05 + 0.88 * (1 - ink(2)) * (1 - k)};
    cmsCIELab lab;
    // toLab is the transform that PrintProfile passes through the sampling call as the last
    // argument. Returning TRUE keeps the sampling going; FALSE would stop it.
    cmsDoTransform(toLab, rgb, &lab, 1);
    cmsFloat2LabEncoded(out, &lab);
    return TRUE;
}

// in holds encoded L, a and b, of which lightness alone counts: white, 65535, needs no black ink,
// and black, 0, needs 65535.
int BlackInkSampler(const cmsUInt16Number in[], cmsUInt16Number out[], void*) {
    out[0] = out[1] = out[2] = 0;
    out[3] = static_cast<cmsUInt16Number>(65535 - in[0]);
    return TRUE;
}

Profile PrintProfile() {
    const Profile srgb(cmsCreate_sRGBProfile());
    const Profile lab(cmsCreateLab4Profile(nullptr));
    cmsHTRANSFORM toLab = cmsCreateTransform(srgb.get(), TYPE_RGB_DBL, lab.get(), TYPE_Lab_DBL,
                                             INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
    Profile print(cmsCreateProfilePlaceholder(nullptr));
    // Version 2 stores a table alone, as lut16.
    cmsSetProfileVersion(print.get(), 2.1);
    cmsSetDeviceClass(print.get(), cmsSigOutputClass);
    cmsSetColorSpace(print.get(), cmsSigCmykData);
    cmsSetPCS(print.get(), cmsSigLabData);
    cmsPipeline* pipeline = cmsPipelineAlloc(nullptr, 4, 3);
    cmsStage* clut = cmsStageAllocCLut16bit(nullptr, 9, 4, 3, nullptr);
    // Calls PrintSampler at 9 steps for each of the four inks, 9 * 9 * 9 * 9 = 6561 points, so
    // toLab must live until here. Once inserted, the stage belongs to the pipeline and is freed
    // with it.
    cmsStageSampleCLut16bit(clut, PrintSampler, toLab, 0);
    cmsPipelineInsertStage(pipeline, cmsAT_END, clut);
    cmsWriteTag(print.get(), cmsSigAToB0Tag, pipeline);
    // The way back, which finds the paper's black: grey from black ink alone.
    cmsPipeline* back = cmsPipelineAlloc(nullptr, 3, 4);
    cmsStage* backClut = cmsStageAllocCLut16bit(nullptr, 9, 3, 4, nullptr);
    cmsStageSampleCLut16bit(backClut, BlackInkSampler, nullptr, 0);
    cmsPipelineInsertStage(back, cmsAT_END, backClut);
    cmsWriteTag(print.get(), cmsSigBToA0Tag, back);
    // cmsWriteTag keeps its own copy of a pipeline, so both pipelines can be freed while the
    // profile lives on.
    cmsPipelineFree(back);
    cmsWriteTag(print.get(), cmsSigMediaWhitePointTag, cmsD50_XYZ());
    cmsPipelineFree(pipeline);
    cmsDeleteTransform(toLab);
    return print;
}

// CIELAB of inverted inks through `profile`: the reference.
std::vector<cmsCIELab> InkLab(const Profile& profile, const std::vector<uint8_t>& inks) {
    const Profile lab(cmsCreateLab4Profile(nullptr));
    cmsHTRANSFORM transform = cmsCreateTransform(
        profile.get(), TYPE_CMYK_DBL, lab.get(), TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC,
        cmsFLAGS_BLACKPOINTCOMPENSATION | cmsFLAGS_NOOPTIMIZE);
    // Floating-point inks are percentages, and not inverted.
    std::vector<double> percent;
    // A stored 255 is 0 percent and a stored 0 is 100 percent; a stored 55 is 200 of 255, about
    // 78.4 percent.
    for (const uint8_t ink : inks) percent.push_back(100.0 * (255 - ink) / 255);
    std::vector<cmsCIELab> result(inks.size() / 4);
    cmsDoTransform(transform, percent.data(), result.data(),
                   static_cast<cmsUInt32Number>(result.size()));
    cmsDeleteTransform(transform);
    return result;
}

TEST(CameraPhotoColourTest, CmykFilesAreConvertedThroughTheirProfile) {
    TempFolder folder;
    constexpr int kWidth = 96;
    constexpr int kHeight = 48;
    std::vector<uint8_t> inks;
    // Cyan grows from left to right, magenta from top to bottom and yellow along the diagonal,
    // while black goes up in four steps of 24 pixels: 0, 60, 120, 180.
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Inverted, as Adobe stores them: 255 is no ink.
            for (const int ink :
                 {x * 255 / kWidth, y * 255 / kHeight, (x + y) % 256, (x / 24) * 60}) {
                inks.push_back(static_cast<uint8_t>(255 - ink));
            }
        }
    }
    // The profile as the file carries it.
    const std::string profile = ProfileBytes(PrintProfile());
    ASSERT_FALSE(profile.empty());
    const Profile print(
        cmsOpenProfileFromMem(profile.data(), static_cast<cmsUInt32Number>(profile.size())));
    for (const bool ycck : {false, true}) {
        SCOPED_TRACE(ycck ? "YCCK" : "CMYK");
        const std::string jpeg = CmykJpeg(inks, kWidth, kHeight, ycck, profile);
        // The reference uses the inks decoded from this very JPEG, so coding loss does not count
        // against the reader.
        const std::vector<cmsCIELab> reference = InkLab(print, DecodedInks(jpeg));
        PictureSurface read;
        ASSERT_TRUE(ReadPictureFile(folder.Write("print.jpg", jpeg), read));
        ASSERT_EQ(std::tie(read.width, read.height), std::tie(kWidth, kHeight));
        EXPECT_LE(MeanDeltaE2000(SrgbLab(read), reference), 1.0);
        // The standard conversion, which a file without a profile gets, is far off this paper.
        PictureSurface standard;
        ASSERT_TRUE(ReadPictureFile(
            folder.Write("plain.jpg", CmykJpeg(inks, kWidth, kHeight, ycck, "")), standard));
        EXPECT_GT(MeanDeltaE2000(SrgbLab(standard), reference), 2.0);
    }
}

TEST(CameraPhotoMetadataTest, MoreMetadataThanAnyCameraWritesIsPassedOver) {
    TempFolder folder;
    // Orientation 6 is a quarter turn, so a read that finds the EXIF block gives 64 x 48 and one
    // that does not leaves 48 x 64. The size alone therefore tells whether the block was kept.
    const PictureSurface stored = Quadrants(48, 64, kQuadrantColours);
    const std::string plain = CameraJpeg(stored, {OrientationExif(6), "", false});
    // Profile chunks of the largest size, before the EXIF block.
    std::string chunk = std::string("\xFF\xE2\xFF\xFF", 4) + std::string("ICC_PROFILE\0", 12);
    // The length FF FF counts its own two bytes, the 12-byte name and the two number bytes, so
    // 65535 - 2 - 14 = 65519 bytes of filler complete the segment. With the marker it takes 65537
    // bytes.
    chunk += std::string("\x01\x01", 2) + std::string(65535 - 2 - 14, '\x11');
    const auto withChunks = [&](int count) {
        // The first two bytes are the JPEG start marker, which must stay in front; the chunks go
        // between it and the EXIF block.
        std::string padded = plain.substr(0, 2);
        for (int i = 0; i < count; ++i) padded += chunk;
        return padded + plain.substr(2);
    };
    struct Case {
        int chunks;
        int width, height;
    };
    // 260 chunks are 17 MB, more than the 255 a profile can take: the EXIF block is not kept.
    for (const Case& c : {Case{0, 64, 48}, Case{2, 64, 48}, Case{260, 48, 64}}) {
        PictureSurface read;
        ASSERT_TRUE(ReadPictureFile(folder.Write("padded.jpg", withChunks(c.chunks)), read));
        EXPECT_EQ(std::tie(read.width, read.height), std::tie(c.width, c.height)) << c.chunks;
    }
}

// The full-size read, which the trimming dialog and the straightening work on.
TEST(CameraPhotoOrientationTest, FullReadIsUprightForEveryOrientation) {
    TempFolder folder;
    const PictureSurface upright = Quadrants(kUprightWidth, kUprightHeight, kQuadrantColours);
    PictureSurface expected;
    // The picture to compare with goes through the same JPEG quality of 100, so the tolerance of 3
    // below has to cover no more than small coding differences.
    ASSERT_TRUE(
        ReadPictureFile(folder.Write("upright.jpg", CameraJpeg(upright, {}, 100)), expected));
    for (int o = 1; o <= 8; ++o) {
        SCOPED_TRACE(o);
        const PictureSurface stored = StoredAs(upright, o);
        PictureSurface read;
        ASSERT_TRUE(ReadPictureFile(
            folder.Write("turned.jpg", CameraJpeg(stored, {OrientationExif(o), "", false}, 100)),
            read));
        ASSERT_EQ(std::tie(read.width, read.height), std::tie(upright.width, upright.height));
        // The four points near the corners tell the eight orientations apart. (31, 23) is the last
        // pixel of the top left quadrant, so a picture shifted by one column to the left or one
        // row up would show a neighbour's colour there.
        for (const auto& [x, y] : {std::pair{4, 4}, {59, 4}, {4, 43}, {59, 43}, {31, 23}}) {
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(read.RowFromTop(y)[x * 3 + i], expected.RowFromTop(y)[x * 3 + i], 3)
                    << x << "," << y;
            }
        }
    }
}

double Psnr(const PictureSurface& a, const PictureSurface& b) {
    double squares = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int i = 0; i < a.width * 3; ++i) {
            const double d = a.RowFromTop(y)[i] - b.RowFromTop(y)[i];
            squares += d * d;
        }
    }
    const double mse = squares / (3.0 * a.width * a.height);
    // Identical pictures have an error of 0 and would divide by it, so they count as infinitely
    // alike, which passes a lower limit.
    return mse == 0 ? INFINITY : 10 * std::log10(255.0 * 255.0 / mse);
}

class CameraPhotoImportTest : public PageFixture {
  protected:
    CameraPhotoImportTest() {
        ws.browser.UpdateBrowser = 0;
        // Gives the page the slot that ImportSlotPicture writes to; the last test relies on it
        // being slot 0 when it changes SlotPaths[0].
        ws.AddSlot(site.File("slot.jpg"));
        ws.pictureSettings.QualityIndex = 3;
    }

    // Imports the photograph, stored under `name`, into a slot of width x height and reads
    // the slot picture back.
    PictureSurface Import(const std::string& jpeg, int width, int height,
                          const std::string& name = "photo.jpg") {
        ws.slotPicture.SlotWidth = width;
        ws.slotPicture.SlotHeight = height;
        PictureSurface slot;
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return a picture.
        EXPECT_TRUE(ws.ImportSlotPicture(site.Write(name, jpeg), false));
        EXPECT_TRUE(ReadPictureFile(site.File("slot.jpg"), slot));
        return slot;
    }
};

// The sRGB colours of the four quadrants when their pixels are in `profile`'s space.
std::array<uint32_t, 4> ConvertedQuadrants(const Profile& profile) {
    const PictureSurface quadrants = Quadrants(2, 2, kQuadrantColours);
    const Profile srgb(cmsCreate_sRGBProfile());
    cmsHTRANSFORM transform = cmsCreateTransform(
        profile.get(), TYPE_BGR_8, srgb.get(), TYPE_BGR_DBL, INTENT_RELATIVE_COLORIMETRIC,
        cmsFLAGS_BLACKPOINTCOMPENSATION | cmsFLAGS_NOOPTIMIZE);
    std::array<uint32_t, 4> colours{};
    for (int i = 0; i < 4; ++i) {
        double bgr[3];
        // At 2 x 2 pixels a quadrant is a single pixel: index 2 is row 2 / 2 = 1 and column 2 % 2
        // = 0, the bottom left.
        cmsDoTransform(transform, quadrants.RowFromTop(i / 2) + (i % 2) * 3, bgr, 1);
        // Colours outside sRGB are clipped before rounding; a value above 255 would otherwise
        // spill into the bits of the next channel.
        const auto byte = [](double v) {
            return static_cast<uint32_t>(std::lround(255 * std::clamp(v, 0.0, 1.0)));
        };
        colours[static_cast<size_t>(i)] = byte(bgr[0]) << 16 | byte(bgr[1]) << 8 | byte(bgr[2]);
    }
    cmsDeleteTransform(transform);
    return colours;
}

// Ink amounts of four quadrants: red, green, blue and a grey of black ink.
constexpr uint8_t kQuadrantInks[4][4] = {
    {0, 220, 200, 0}, {200, 0, 220, 0}, {220, 180, 0, 0}, {0, 0, 0, 128}};

// The quadrants' inks, inverted as Adobe stores them.
std::vector<uint8_t> InkQuadrants(int width, int height) {
    std::vector<uint8_t> inks;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The lower half adds 2 and the right half adds 1, the same order as kQuadrantColours:
            // a lower right pixel takes index 2 + 1 = 3, the grey.
            const uint8_t* ink = kQuadrantInks[(y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1)];
            for (int i = 0; i < 4; ++i) inks.push_back(static_cast<uint8_t>(255 - ink[i]));
        }
    }
    return inks;
}

// The sRGB colours of the quadrants' inks printed as `profile` says.
std::array<uint32_t, 4> PrintedQuadrants(const Profile& profile) {
    const Profile srgb(cmsCreate_sRGBProfile());
    cmsHTRANSFORM transform = cmsCreateTransform(
        profile.get(), TYPE_CMYK_DBL, srgb.get(), TYPE_BGR_DBL, INTENT_RELATIVE_COLORIMETRIC,
        cmsFLAGS_BLACKPOINTCOMPENSATION | cmsFLAGS_NOOPTIMIZE);
    std::array<uint32_t, 4> colours{};
    for (size_t i = 0; i < 4; ++i) {
        double percent[4];
        // kQuadrantInks holds plain amounts, so there is no inversion here: 220 gives 100 * 220 /
        // 255, about 86.3 percent.
        for (int c = 0; c < 4; ++c) percent[c] = 100.0 * kQuadrantInks[i][c] / 255;
        double bgr[3];
        cmsDoTransform(transform, percent, bgr, 1);
        const auto byte = [](double v) {
            return static_cast<uint32_t>(std::lround(255 * std::clamp(v, 0.0, 1.0)));
        };
        colours[i] = byte(bgr[0]) << 16 | byte(bgr[1]) << 8 | byte(bgr[2]);
    }
    cmsDeleteTransform(transform);
    return colours;
}

// Builds a list of photographs with the colours wanted in their corners, then imports them one
// after another into the same slot. A wrong colour fails under the case's name and the loop goes
// on; a wrong size ends the test, since the corner positions depend on it.
TEST_F(CameraPhotoImportTest, EveryPhotographLandsUprightInSrgbWithoutItsMetadata) {
    const PictureSurface upright = Quadrants(kUprightWidth, kUprightHeight, kQuadrantColours);
    std::array<uint32_t, 4> asStored;
    std::copy(std::begin(kQuadrantColours), std::end(kQuadrantColours), asStored.begin());
    std::string cutTag = OrientationExif(6).substr(0, 20);
    std::string absurdOffset = OrientationExif(6);
    // Six further than in the bare TIFF test above, because the EXIF name still stands in front: 6
    // + 4 = 10 for the directory offset and 6 + 8 = 14 for the entry count.
    absurdOffset.replace(10, 4, "\xF0\xFF\xFF\xFF", 4);
    std::string absurdCount = OrientationExif(6);
    absurdCount.replace(14, 2, "\xFF\xFF", 2);
    struct Case {
        std::string name;
        std::string jpeg;
        std::array<uint32_t, 4> corners;
        int components = 3;
        std::string file = "photo.jpg";
    };
    std::vector<Case> cases;
    for (int o = 1; o <= 8; ++o) {
        // Even orientations are written in Motorola order and odd ones in Intel order, so both
        // byte orders go through the import.
        cases.push_back(
            {"orientation " + std::to_string(o),
             CameraJpeg(StoredAs(upright, o), {OrientationExif(o, o % 2 == 0), "", false}),
             asStored});
    }
    cases.push_back({"GPS position", CameraJpeg(upright, {GpsExif(), "", false}), asStored});
    for (const auto& [name, progressive, arithmetic] :
         {std::tuple{"progressive", true, false},
          {"arithmetic-coded", false, true},
          {"progressive arithmetic-coded", true, true}}) {
        cases.push_back({name,
                         CameraJpeg(StoredAs(upright, 3),
                                    {OrientationExif(3), "", false, progressive, arithmetic}),
                         asStored});
    }
    // A damaged block is no orientation: the stored picture of orientation 6 lands as stored.
    const PictureSurface turned = Quadrants(kUprightHeight, kUprightWidth, kQuadrantColours);
    for (const auto& [name, exif] :
         {std::pair{"damaged EXIF", cutTag},
          {"EXIF directory past its end", absurdOffset},
          {"EXIF claiming 65535 entries", absurdCount},
          {"EXIF of nothing but its name", std::string("Exif\0\0", 6)}}) {
        cases.push_back({name, CameraJpeg(turned, {exif, "", false}), asStored});
    }
    for (const NamedProfile& p : kProfiles) {
        const Profile profile = p.make();
        cases.push_back({p.name,
                         CameraJpeg(upright, {OrientationExif(1), ProfileBytes(profile), false}),
                         ConvertedQuadrants(profile)});
    }
    const std::string print = ProfileBytes(PrintProfile());
    const Profile printProfile(
        cmsOpenProfileFromMem(print.data(), static_cast<cmsUInt32Number>(print.size())));
    for (const bool ycck : {false, true}) {
        cases.push_back({ycck ? "YCCK with a print profile" : "CMYK with a print profile",
                         CmykJpeg(InkQuadrants(kUprightWidth, kUprightHeight), kUprightWidth,
                                  kUprightHeight, ycck, print),
                         PrintedQuadrants(printProfile)});
    }
    // A retoucher's CMYK TIFF stores the inks as amounts, not inverted as Adobe's JPEG files.
    std::vector<uint8_t> amounts = InkQuadrants(kUprightWidth, kUprightHeight);
    for (uint8_t& ink : amounts) ink = static_cast<uint8_t>(255 - ink);
    cases.push_back({"CMYK TIFF with a print profile",
                     CmykTiff(amounts, kUprightWidth, kUprightHeight, print),
                     PrintedQuadrants(printProfile), 3, "photo.tif"});
    const uint32_t greys[4] = {0x202020, 0x707070, 0xB0B0B0, 0xF0F0F0};
    cases.push_back({"grey file",
                     CameraJpeg(Quadrants(kUprightWidth, kUprightHeight, greys), {"", "", true}),
                     {greys[0], greys[1], greys[2], greys[3]},
                     1});

    // The other formats, each with every orientation, a profile and transparency.
    const Profile adobe = AdobeRgb();
    const std::string adobeBytes = ProfileBytes(adobe);
    std::array<uint32_t, 4> rightTransparent = asStored;
    // Indexes 1 and 3 are the two right quadrants; their transparent pixels are expected to land
    // on white.
    rightTransparent[1] = rightTransparent[3] = kWhite;
    const struct {
        const char* name;
        const char* file;
        // A plain function pointer: PngPhoto takes a layout as a further argument, so it needs the
        // small lambdas, while TiffPhoto and HeicPhoto are named directly.
        std::string (*make)(const PictureSurface&, const PhotoExtras&);
    } formats[] = {
        {"PNG", "photo.png",
         [](const PictureSurface& p, const PhotoExtras& e) { return PngPhoto(p, e); }},
        {"interlaced PNG", "photo.png",
         [](const PictureSurface& p, const PhotoExtras& e) {
             return PngPhoto(p, e, PngLayout::kInterlaced);
         }},
        {"TIFF", "photo.tif", TiffPhoto},
        {"HEIC", "photo.heic", HeicPhoto},
    };
    for (const auto& format : formats) {
        for (int o = 1; o <= 8; ++o) {
            cases.push_back({std::string(format.name) + " orientation " + std::to_string(o),
                             format.make(StoredAs(upright, o), {o, "", false}), asStored, 3,
                             format.file});
        }
        cases.push_back({std::string(format.name) + " in Adobe RGB",
                         format.make(upright, {1, adobeBytes, false}), ConvertedQuadrants(adobe), 3,
                         format.file});
        cases.push_back({std::string(format.name) + " with a transparent half",
                         format.make(upright, {1, "", true}), rightTransparent, 3, format.file});
    }
    // A phone's HEIC file that names its Display P3 primaries in place of a profile.
    const Profile p3 = DisplayP3();
    cases.push_back({"HEIC in Display P3 by its nclx box",
                     HeicPhoto(upright, {1, "", false, heif_color_primaries_SMPTE_EG_432_1}),
                     ConvertedQuadrants(p3), 3, "photo.heic"});
    // PNG's other layouts, widened to 8-bit colour by the reader.
    cases.push_back({"16-bit PNG orientation 6",
                     PngPhoto(StoredAs(upright, 6), {6, "", false}, PngLayout::kRgb16), asStored, 3,
                     "photo.png"});
    cases.push_back({"palette PNG orientation 8",
                     PngPhoto(StoredAs(upright, 8), {8, "", false}, PngLayout::kPalette), asStored,
                     3, "photo.png"});
    cases.push_back(
        {"grey PNG",
         PngPhoto(Quadrants(kUprightWidth, kUprightHeight, greys), {}, PngLayout::kGrey),
         {greys[0], greys[1], greys[2], greys[3]},
         1,
         "photo.png"});
    // A RAW file is read by its preview, which the RAW file turns.
    for (const int o : {1, 3, 6, 8}) {
        // For 6 and 8 the stored picture is 48 wide and 64 high. The preview JPEG has no EXIF of
        // its own, so the turn must come from the orientation written into the DNG.
        const PictureSurface stored = StoredAs(upright, o);
        cases.push_back({"DNG orientation " + std::to_string(o),
                         DngPhoto(stored.width, stored.height, CameraJpeg(stored, {}), stored.width,
                                  stored.height, o),
                         asStored, 3, "photo.dng"});
    }
    // The same file under a JPEG name is still read by its content.
    cases.push_back({"PNG named .jpg", PngPhoto(upright, {}), asStored, 3, "png_photo.jpg"});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty string means that the helper made no file; the case fails under its name and
        // the rest still run.
        if (c.jpeg.empty()) {
            ADD_FAILURE() << "no file made";
            continue;
        }
        // The cases with an unusable EXIF block keep the stored 48 x 64, and the 48 x 36 slot is
        // then expected as 36 x 48. They are found by name, so renaming one of them, or starting
        // another case's name with EXIF, changes the size expected.
        const bool portrait = c.name.rfind("EXIF", 0) == 0 || c.name == "damaged EXIF";
        const PictureSurface slot = Import(c.jpeg, 48, 36, c.file);
        ASSERT_EQ(std::tie(slot.width, slot.height),
                  portrait ? std::make_tuple(36, 48) : std::make_tuple(48, 36));
        // Three pixels in from the edges, so that no 16-pixel block of the slot file's
        // colours that holds a sample also holds a quadrant edge, whose ringing at quality 80
        // is no fault of the colours.
        const int right = slot.width - 4;
        const int bottom = slot.height - 4;
        const std::pair<int, int> corners[4] = {{3, 3}, {right, 3}, {3, bottom}, {right, bottom}};
        for (int i = 0; i < 4; ++i) {
            const uint8_t* p = slot.RowFromTop(corners[i].second) + corners[i].first * 3;
            const uint32_t want = c.corners[static_cast<size_t>(i)];
            // The bytes lie as blue, green, red, while want has blue in its third byte and red in
            // the lowest. The tolerance of 8 leaves room for JPEG coding and scaling.
            EXPECT_NEAR(p[0], static_cast<int>(want >> 16 & 0xFF), 8) << "corner " << i;
            EXPECT_NEAR(p[1], static_cast<int>(want >> 8 & 0xFF), 8) << "corner " << i;
            EXPECT_NEAR(p[2], static_cast<int>(want & 0xFF), 8) << "corner " << i;
        }
        const std::string file = site.Read("slot.jpg");
        EXPECT_EQ(file.find("Exif"), std::string::npos);
        EXPECT_EQ(file.find("ICC_PROFILE"), std::string::npos);
        EXPECT_EQ(file.find(kGpsSerial), std::string::npos);
        // A grey photograph must give a slot file with one component, not three equal channels.
        EXPECT_EQ(JpegComponents(file), c.components);
        EXPECT_EQ(site.Read(c.file), c.jpeg) << "the photograph stays as the camera wrote it";
    }
}

TEST_F(CameraPhotoImportTest, ReducedDecodeOfATurnedPhotographMatchesTheUprightOne) {
    // Large enough to be decoded at 1/8 for the slot.
    const PictureSurface upright = Quadrants(1600, 1200, kQuadrantColours);
    // A BMP slot adds no coding loss, so the comparison below sees just the decoding, turning and
    // scaling.
    ws.openPage.SlotPaths[0] = site.File("slot.bmp");
    ws.slotPicture.SlotWidth = 160;
    ws.slotPicture.SlotHeight = 120;
    ASSERT_TRUE(ws.ImportSlotPicture(site.Write("photo.jpg", CameraJpeg(upright, {})), false));
    PictureSurface expected;
    ASSERT_TRUE(ReadPictureFile(site.File("slot.bmp"), expected));
    // Orientation 1 is left out, as the untagged upright import above is already the picture to
    // compare with.
    for (int o = 2; o <= 8; ++o) {
        SCOPED_TRACE(o);
        ws.slotPicture.SlotWidth = 160;
        ws.slotPicture.SlotHeight = 120;
        ASSERT_TRUE(ws.ImportSlotPicture(
            site.Write("photo.jpg",
                       CameraJpeg(StoredAs(upright, o), {OrientationExif(o), "", false})),
            false));
        // Orientations 5 to 8 are stored as 1200 x 1600 and the decode is reduced, yet the size
        // kept for trimming must be the full upright one.
        EXPECT_EQ(std::tie(ws.slotPicture.TrimSourceWidth, ws.slotPicture.TrimSourceHeight),
                  std::make_tuple(1600, 1200));
        PictureSurface slot;
        ASSERT_TRUE(ReadPictureFile(site.File("slot.bmp"), slot));
        ASSERT_EQ(std::tie(slot.width, slot.height), std::make_tuple(160, 120));
        // 35 dB stands for a mean square error of about 20.6, or 4.5 levels per channel. Exact
        // equality can't be asked for, since the turned pictures were cut into different JPEG
        // blocks before coding.
        EXPECT_GE(Psnr(slot, expected), 35.0);
    }
}

}  // namespace
