#pragma once

#include <cstdint>
#include <vector>

#include "picture/orientation.h"
#include "picture/picture_file.h"
#include "picture/picture_surface.h"

// The wanted part of a photograph, reduced while its rows are decoded, as its file stores
// it, with what turns it upright and into sRGB.
struct ReducedPhoto {
    // The reduced part, with a margin of at most one box each way.
    PictureSurface pixels;
    // Where the wanted part lies in `pixels`.
    PictureRect part;
    // The photograph's upright size before any reduction.
    int fullWidth = 0;
    int fullHeight = 0;
    int orientation = kUpright;
    // The embedded ICC profile; empty for sRGB.
    std::vector<uint8_t> iccProfile;
};

// Reduces the rows of a photograph, as a reader decodes them top to bottom, to the part a
// PartChooser asks for: each box of factor x factor stored pixels becomes their average,
// the largest factor that leaves the part its room times its drawn size both ways (the
// evenly reducing counterpart of the JPEG reader's scaled decode). Only the part's rows of
// boxes are held, so a reader need never hold the whole photograph.
class PartReducer {
  public:
    // Plans the reduction of a stored storedWidth x storedHeight picture turned upright by
    // `orientation`; false when the chosen part does not lie inside the picture.
    bool Plan(int storedWidth, int storedHeight, int orientation, const PartChooser& choose);

    // The stored rows and columns the part takes, from First up to End.
    int FirstRow() const { return firstRow_; }
    int EndRow() const { return endRow_; }
    int FirstColumn() const { return firstColumn_; }
    int EndColumn() const { return endColumn_; }

    // Lets rows come in bands of up to `rows` stored rows, each band in pieces of columns
    // (the tiles of a TIFF file) ended by RowsDone. One band of whole rows by default.
    void HoldBandsOf(int rows);

    // `count` pixels of stored row y as blue, green, red, from stored column x; what lies
    // outside the part is passed over. Every pixel of the part must be given once.
    void AddPixels(int y, int x, int count, const uint8_t* bgr);
    // Every row above `end` has been given.
    void RowsDone(int end);
    // A whole stored row, the rows given in order.
    void AddRow(int y, const uint8_t* bgr) {
        AddPixels(y, 0, storedWidth_, bgr);
        RowsDone(y + 1);
    }

    // Hands over the reduced part once every wanted row was done; false otherwise.
    bool Finish(ReducedPhoto& photo);

  private:
    // Writes the band's first `rows` box rows and moves the rest up.
    void WriteBoxRows(int rows);

    int storedWidth_ = 0;
    int storedHeight_ = 0;
    int factor_ = 1;
    int firstRow_ = 0;
    int endRow_ = 0;
    int firstColumn_ = 0;
    int endColumn_ = 0;
    // The box rows the sums hold, from the first not yet written.
    int bandBoxRows_ = 1;
    int nextBoxRow_ = 0;
    std::vector<uint32_t> sums_;
    ReducedPhoto reduced_;
};

// Converts the reduced part into sRGB and gives it as ReadPicturePart describes: left as
// stored with its orientation put in `storedOrientation`, or turned upright without it.
void FinishReducedPhoto(ReducedPhoto& reduced, PictureSurface& picture, PictureRect& part,
                        int& fullWidth, int& fullHeight, int* storedOrientation);
