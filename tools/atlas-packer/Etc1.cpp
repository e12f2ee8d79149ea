/*
 * Compresses pictures into ETC1 blocks by search, decodes them again, and stores the blocks or a
 * raw alpha plane behind a 16-byte header. Encoding runs from picture to block to half-block: each
 * block is tried with both splits, each split with both base modes, each base with its neighbours
 * and all eight tables, and the smallest squared error is handed back up. The decoder reads the
 * bits the encoder lays down and shares its tables and pixel order, so a change to either side
 * must be matched in the other. Readers likewise mirror writers byte for byte. Nothing is kept
 * between calls.
 */
#include "tools/atlas-packer/Etc1.h"

#include <algorithm>  // Required for: std::min, std::max, std::clamp
#include <climits>    // Required for: LLONG_MAX
#include <fstream>    // Required for: std::ifstream, std::ofstream

namespace atlas {

namespace {

// The format's eight modifier tables: a pixel is its half-block's base plus or minus one of them.
constexpr int kTables[8][2] = {{2, 8},   {5, 17},  {9, 29},   {13, 42},
                               {18, 60}, {24, 80}, {33, 106}, {47, 183}};
// Pixel index bits (msb, lsb) 0..3 stand for +small, +large, -small, -large.
constexpr int kSign[4] = {1, 1, -1, -1};
// Column of kTables for each index, read together with kSign: in table 0, indices 0 to 3 give +2,
// +8, -2 and -8.
constexpr int kLarge[4] = {0, 1, 0, 1};

// The eye's weights for the colour error; the alpha plane is grey, so they do not matter there.
constexpr int kWeight[3] = {3, 6, 1};

// Channels are ints rather than bytes because the same type holds sums of eight pixels, 4- or
// 5-bit quantised levels and full 0..255 colours; which one it is depends on the function.
struct Rgb {
    int c[3] = {0, 0, 0};
};

// Repeats the four bits, so that 0 stays 0 and 15 becomes exactly 255; 10 gives 170.
int expand4(int value) {
    return (value << 4) | value;
}

// Refills the low three bits from the top ones, so that 31 reaches 255 rather than 248; 16 gives
// 128 + 4 = 132.
int expand5(int value) {
    return (value << 3) | (value >> 2);
}

int clampByte(int value) {
    return std::clamp(value, 0, 255);
}

// The best a half-block can do with one base colour: its table, its index bits and its error.
struct HalfFit {
    // Starts at the largest value so that the first real fit replaces it; a fit's own error is at
    // most 8 * 10 * 255 * 255, far below it.
    long long error = LLONG_MAX;
    int table = 0;
    std::array<int, 8> indices{};
};

// Pixels and their positions (x * 4 + y, the order of the index bits) in one half-block.
struct Half {
    // Slot i here, in `positions` and in HalfFit::indices means the same pixel; putIndices depends
    // on the three staying in step.
    std::array<Rgb, 8> pixels;
    std::array<int, 8> positions{};
};

// Tries all eight tables against one full-range base. Within a table every pixel picks its
// modifier independently, so the sum of the pixel errors can be compared between tables; on a tie
// the lower table stays.
HalfFit fitHalf(const Half& half, const Rgb& base) {
    HalfFit best;
    // Each pixel's weighted difference from the base along grey: the modifier nearest to it is
    // the one to take, but for clamping at black and white, which the exact error then counts.
    std::array<int, 8> along{};
    // With base (100,100,100) and pixel (110,104,100) the sum is 3*10 + 6*4 + 0 = 54, giving 5:
    // table 1 meets it exactly with its +5, while table 0 is 3 away at best.
    for (int i = 0; i < 8; ++i) {
        int sum = 0;
        for (int c = 0; c < 3; ++c) {
            sum += kWeight[c] * (half.pixels[i].c[c] - base.c[c]);
        }
        // 10 is the sum of kWeight, which makes this a weighted mean; change the weights and this
        // divisor must follow.
        along[i] = sum / 10;
    }
    for (int table = 0; table < 8; ++table) {
        HalfFit fit;
        fit.table = table;
        fit.error = 0;
        for (int i = 0; i < 8; ++i) {
            int chosen = 0;
            int nearest = INT32_MAX;
            for (int index = 0; index < 4; ++index) {
                const int modifier = kSign[index] * kTables[table][kLarge[index]];
                const int distance = std::abs(along[i] - modifier);
                // The strict comparison keeps the lower index on a tie: a pixel equal to its base
                // gets +small, not -small.
                if (distance < nearest) {
                    nearest = distance;
                    chosen = index;
                }
            }
            const int modifier = kSign[chosen] * kTables[table][kLarge[chosen]];
            for (int c = 0; c < 3; ++c) {
                // The error is measured on the clamped colour, as the decoder produces it: base
                // 250 with +8 shows 255, so a pixel of 255 costs nothing there.
                const int d = half.pixels[i].c[c] - clampByte(base.c[c] + modifier);
                fit.error += static_cast<long long>(kWeight[c]) * d * d;
            }
            fit.indices[i] = chosen;
        }
        if (fit.error < best.error) {
            best = fit;
        }
    }
    return best;
}

Rgb average(const Half& half) {
    Rgb sum;
    for (const Rgb& pixel : half.pixels) {
        for (int c = 0; c < 3; ++c) {
            sum.c[c] += pixel.c[c];
        }
    }
    for (int c = 0; c < 3; ++c) {
        // Adding half the divisor rounds to nearest: a sum of 1020 gives 1024 / 8 = 128, where
        // plain division would give 127.
        sum.c[c] = (sum.c[c] + 4) / 8;
    }
    return sum;
}

// A quantised base (bits per channel) near the average, and the fit it gives: the rounded
// average, and one step up and down in every channel together (the modifiers move along grey,
// so a base a step off in grey sometimes serves the extremes better).
struct BaseFit {
    Rgb quantised;
    HalfFit fit;
};

// Rounds to the nearest of the levels 0..2^bits - 1. 128 becomes level 8 of 15 at 4 bits and level
// 16 of 31 at 5 bits; `expanded` then turns those into 136 and 132.
Rgb quantise(const Rgb& colour, int bits) {
    const int levels = (1 << bits) - 1;
    Rgb out;
    for (int c = 0; c < 3; ++c) {
        out.c[c] = (colour.c[c] * levels + 127) / 255;
    }
    return out;
}

// Fits must be measured on the colour the decoder will rebuild, not on the level itself. Only 4
// and 5 bits are handled: any other count is treated as 5.
Rgb expanded(const Rgb& quantised, int bits) {
    Rgb out;
    for (int c = 0; c < 3; ++c) {
        out.c[c] = bits == 4 ? expand4(quantised.c[c]) : expand5(quantised.c[c]);
    }
    return out;
}

BaseFit fitBase(const Half& half, const Rgb& quantised, int bits) {
    const int levels = (1 << bits) - 1;
    BaseFit best;
    best.fit.error = LLONG_MAX;
    // Step 0 comes first and only a smaller error replaces it, so the rounded average wins ties.
    // At the ends of the range the clamp can turn a step into a repeat of step 0, which costs time
    // but changes nothing.
    for (int step : {0, -1, 1}) {
        Rgb candidate;
        for (int c = 0; c < 3; ++c) {
            candidate.c[c] = std::clamp(quantised.c[c] + step, 0, levels);
        }
        HalfFit fit = fitHalf(half, expanded(candidate, bits));
        if (fit.error < best.fit.error) {
            best = {candidate, fit};
        }
    }
    return best;
}

struct BlockFit {
    long long error = LLONG_MAX;
    std::array<uint8_t, 8> bytes{};
};

// Adds one half's index bits to the low word: the high bit of each index goes to the upper 16
// bits, the low bit to the lower 16. Index 3 at position 5 sets bits 21 and 5. Bits are only ever
// set, so the word must start at zero; the two halves cover different positions, and one call for
// each fills it.
void putIndices(uint32_t& bits, const Half& half, const HalfFit& fit) {
    for (int i = 0; i < 8; ++i) {
        const int position = half.positions[i];
        const int index = fit.indices[i];
        bits |= static_cast<uint32_t>(index >> 1) << (16 + position);
        bits |= static_cast<uint32_t>(index & 1) << position;
    }
}

// Most significant byte first, whatever the machine's own order; readBig32 is the inverse.
std::array<uint8_t, 8> pack(uint32_t high, uint32_t low) {
    return {static_cast<uint8_t>(high >> 24), static_cast<uint8_t>(high >> 16),
            static_cast<uint8_t>(high >> 8),  static_cast<uint8_t>(high),
            static_cast<uint8_t>(low >> 24),  static_cast<uint8_t>(low >> 16),
            static_cast<uint8_t>(low >> 8),   static_cast<uint8_t>(low)};
}

// Both modes for one split of the block into halves.
BlockFit fitSplit(const Half& first, const Half& second, bool flip) {
    BlockFit best;
    const Rgb average1 = average(first), average2 = average(second);

    // Individual: two 4-bit bases.
    {
        // The halves are independent in this mode, so each takes its own best base; the price is
        // coarser colour steps.
        const BaseFit fit1 = fitBase(first, quantise(average1, 4), 4);
        const BaseFit fit2 = fitBase(second, quantise(average2, 4), 4);
        uint32_t high = 0, low = 0;
        for (int c = 0; c < 3; ++c) {
            // In the high word each channel has one byte, red on top: the first half's level in
            // its upper four bits, the second's in its lower four. Below them come the first table
            // (bits 7..5), the second table (bits 4..2), the mode bit, left 0 here, and the flip
            // bit.
            high |= static_cast<uint32_t>(fit1.quantised.c[c]) << (28 - 8 * c);
            high |= static_cast<uint32_t>(fit2.quantised.c[c]) << (24 - 8 * c);
        }
        high |= static_cast<uint32_t>(fit1.fit.table) << 5;
        high |= static_cast<uint32_t>(fit2.fit.table) << 2;
        high |= flip ? 1u : 0u;
        putIndices(low, first, fit1.fit);
        putIndices(low, second, fit2.fit);
        best.error = fit1.fit.error + fit2.fit.error;
        best.bytes = pack(high, low);
    }
    // Differential: a 5-bit base and a second within -4..3 steps of it.
    {
        // The first base is settled on its own, and the second has to adapt to it; the pair is not
        // searched jointly.
        const BaseFit fit1 = fitBase(first, quantise(average1, 5), 5);
        Rgb wanted = quantise(average2, 5);
        for (int c = 0; c < 3; ++c) {
            // If the first base has red 10 and the second half wants 20, it gets 13. The result
            // also stays within 0..31, because it only moves from one valid level towards another,
            // so step 0 below is always reachable and fit2 always receives a real error: the sum
            // after the loop cannot overflow.
            wanted.c[c] = std::clamp(wanted.c[c], fit1.quantised.c[c] - 4, fit1.quantised.c[c] + 3);
        }
        // The second base's nudges must keep within reach of the first.
        BaseFit fit2;
        fit2.fit.error = LLONG_MAX;
        for (int step : {0, -1, 1}) {
            Rgb candidate;
            bool reachable = true;
            for (int c = 0; c < 3; ++c) {
                candidate.c[c] = wanted.c[c] + step;
                const int delta = candidate.c[c] - fit1.quantised.c[c];
                // Unlike fitBase, a nudge that leaves the range is dropped whole rather than
                // clamped per channel. With first red 10 and wanted 13, step +1 would need a delta
                // of 4, which three signed bits cannot hold.
                reachable = reachable && candidate.c[c] >= 0 && candidate.c[c] <= 31 &&
                            delta >= -4 && delta <= 3;
            }
            if (!reachable) {
                continue;
            }
            HalfFit fit = fitHalf(second, expanded(candidate, 5));
            if (fit.error < fit2.fit.error) {
                fit2 = {candidate, fit};
            }
        }
        const long long error = fit1.fit.error + fit2.fit.error;
        // Individual mode keeps a tie, since its bytes are already in `best`.
        if (error < best.error) {
            uint32_t high = 0, low = 0;
            for (int c = 0; c < 3; ++c) {
                const int delta = fit2.quantised.c[c] - fit1.quantised.c[c];
                high |= static_cast<uint32_t>(fit1.quantised.c[c]) << (27 - 8 * c);
                // The delta is stored as three-bit two's complement: -1 becomes 7 and -4 becomes
                // 4. It sits just under the five bits of the first level.
                high |= static_cast<uint32_t>(delta & 7) << (24 - 8 * c);
            }
            high |= static_cast<uint32_t>(fit1.fit.table) << 5;
            high |= static_cast<uint32_t>(fit2.fit.table) << 2;
            // Marks the block as differential; without this bit the decoder would read the same
            // bytes as two 4-bit bases.
            high |= 2u;
            high |= flip ? 1u : 0u;
            putIndices(low, first, fit1.fit);
            putIndices(low, second, fit2.fit);
            best.error = error;
            best.bytes = pack(high, low);
        }
    }
    return best;
}

// Drops alpha: ETC1 blocks have no place for it, so it travels in a second picture or an
// AlphaPlane.
Rgb rgbOf(const Pixel& pixel) {
    Rgb out;
    out.c[0] = pixel.r;
    out.c[1] = pixel.g;
    out.c[2] = pixel.b;
    return out;
}

uint32_t readBig32(const uint8_t* bytes) {
    return (static_cast<uint32_t>(bytes[0]) << 24) | (static_cast<uint32_t>(bytes[1]) << 16) |
           (static_cast<uint32_t>(bytes[2]) << 8) | bytes[3];
}

// Partial blocks count as whole ones: 5 x 4 pixels need 2 * 1 blocks. Multiply by 8 for bytes.
size_t blockCount(int width, int height) {
    return static_cast<size_t>((width + 3) / 4) * ((height + 3) / 4);
}

}  // namespace

// Splits the block into left and right halves, then into top and bottom ones, and keeps the split
// with the smaller error, left and right on a tie.
std::array<uint8_t, 8> encodeEtc1Block(const std::array<Pixel, 16>& pixels) {
    BlockFit best;
    for (bool flip : {false, true}) {
        Half first, second;
        int n1 = 0, n2 = 0;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                const bool inFirst = flip ? y < 2 : x < 2;
                Half& half = inFirst ? first : second;
                int& n = inFirst ? n1 : n2;
                half.pixels[n] = rgbOf(pixels[y * 4 + x]);
                // Index bits run down the columns while `pixels` runs along the rows: the pixel at
                // x = 2, y = 1 is pixels[6] but position 9.
                half.positions[n] = x * 4 + y;
                ++n;
            }
        }
        BlockFit fit = fitSplit(first, second, flip);
        if (fit.error < best.error) {
            best = fit;
        }
    }
    return best.bytes;
}

std::array<Pixel, 16> decodeEtc1Block(const uint8_t* block) {
    const uint32_t high = readBig32(block), low = readBig32(block + 4);
    const bool differential = (high & 2u) != 0;
    const bool flip = (high & 1u) != 0;
    Rgb base1, base2;
    for (int c = 0; c < 3; ++c) {
        if (differential) {
            const int value = static_cast<int>((high >> (27 - 8 * c)) & 31);
            int delta = static_cast<int>((high >> (24 - 8 * c)) & 7);
            // Undoes the encoder's `delta & 7`: 7 means -1 and 4 means -4.
            delta = delta >= 4 ? delta - 8 : delta;
            base1.c[c] = expand5(value);
            // The encoder here never writes a sum outside 0..31; the clamp keeps one from
            // elsewhere within what expand5 can turn into a byte.
            base2.c[c] = expand5(std::clamp(value + delta, 0, 31));
        } else {
            base1.c[c] = expand4(static_cast<int>((high >> (28 - 8 * c)) & 15));
            base2.c[c] = expand4(static_cast<int>((high >> (24 - 8 * c)) & 15));
        }
    }
    const int table1 = static_cast<int>((high >> 5) & 7),
              table2 = static_cast<int>((high >> 2) & 7);
    std::array<Pixel, 16> out{};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const int position = x * 4 + y;
            const int index =
                static_cast<int>(((low >> (16 + position)) & 1) << 1 | ((low >> position) & 1));
            const bool inFirst = flip ? y < 2 : x < 2;
            const Rgb& base = inFirst ? base1 : base2;
            const int modifier = kSign[index] * kTables[inFirst ? table1 : table2][kLarge[index]];
            Pixel& pixel = out[y * 4 + x];
            pixel.r = static_cast<uint8_t>(clampByte(base.c[0] + modifier));
            pixel.g = static_cast<uint8_t>(clampByte(base.c[1] + modifier));
            pixel.b = static_cast<uint8_t>(clampByte(base.c[2] + modifier));
            pixel.a = 255;
        }
    }
    return out;
}

Etc1Picture encodeEtc1(const Image& picture, Etc1Plane plane) {
    if (picture.empty()) {
        throw Error("cannot compress an empty picture");
    }
    Etc1Picture out;
    out.width = picture.width();
    out.height = picture.height();
    out.blocks.reserve(blockCount(out.width, out.height) * 8);
    for (int by = 0; by < out.height; by += 4) {
        for (int bx = 0; bx < out.width; bx += 4) {
            std::array<Pixel, 16> pixels;
            for (int y = 0; y < 4; ++y) {
                for (int x = 0; x < 4; ++x) {
                    // Clamping the coordinates fills blocks that overhang the picture: at width 6
                    // the second block reads columns 4, 5, 5, 5. Repeated pixels add no new
                    // colours for the block to fit.
                    const Pixel& source = picture.at(std::min(bx + x, out.width - 1),
                                                     std::min(by + y, out.height - 1));
                    Pixel& pixel = pixels[y * 4 + x];
                    // Grey input gives equal levels in all three channels, so the decoded alpha
                    // block is grey too and any one channel carries the value.
                    pixel = plane == Etc1Plane::Colour ? source
                                                       : Pixel{source.a, source.a, source.a, 255};
                }
            }
            const std::array<uint8_t, 8> bytes = encodeEtc1Block(pixels);
            out.blocks.insert(out.blocks.end(), bytes.begin(), bytes.end());
        }
    }
    return out;
}

Image decodeEtc1(const Etc1Picture& colour, const Etc1Picture* alpha) {
    // Checked before decoding because the loop below walks the alpha blocks with the colour
    // blocks' index and count.
    if (colour.blocks.size() != blockCount(colour.width, colour.height) * 8 ||
        (alpha && (alpha->width != colour.width || alpha->height != colour.height ||
                   alpha->blocks.size() != colour.blocks.size()))) {
        throw Error("ETC1 planes of mismatched sizes");
    }
    Image out(colour.width, colour.height);
    const int columns = (colour.width + 3) / 4;
    // Blocks lie row by row: in a picture 18 pixels wide there are 5 columns, so block 7 starts at
    // x = 8, y = 4.
    for (size_t block = 0; block * 8 < colour.blocks.size(); ++block) {
        const int bx = static_cast<int>(block % columns) * 4,
                  by = static_cast<int>(block / columns) * 4;
        const std::array<Pixel, 16> pixels = decodeEtc1Block(colour.blocks.data() + block * 8);
        std::array<Pixel, 16> alphas{};
        if (alpha) {
            alphas = decodeEtc1Block(alpha->blocks.data() + block * 8);
        }
        // The extra bounds drop the repeated pixels that encodeEtc1 added past the right and
        // bottom edges.
        for (int y = 0; y < 4 && by + y < colour.height; ++y) {
            for (int x = 0; x < 4 && bx + x < colour.width; ++x) {
                Pixel pixel = pixels[y * 4 + x];
                pixel.a = alpha ? alphas[y * 4 + x].g : 255;
                out.at(bx + x, by + y) = pixel;
            }
        }
    }
    return out;
}

void writePkm(const Etc1Picture& picture, const std::string& path) {
    // Rounds up to a multiple of 4, so 6 becomes 8. The true size follows in the header, since the
    // padded one alone would not tell where the picture ends.
    const int paddedW = (picture.width + 3) / 4 * 4, paddedH = (picture.height + 3) / 4 * 4;
    const uint8_t header[16] = {'P',
                                'K',
                                'M',
                                ' ',
                                '1',
                                '0',
                                0,
                                0,
                                static_cast<uint8_t>(paddedW >> 8),
                                static_cast<uint8_t>(paddedW),
                                static_cast<uint8_t>(paddedH >> 8),
                                static_cast<uint8_t>(paddedH),
                                static_cast<uint8_t>(picture.width >> 8),
                                static_cast<uint8_t>(picture.width),
                                static_cast<uint8_t>(picture.height >> 8),
                                static_cast<uint8_t>(picture.height)};
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    out.write(reinterpret_cast<const char*>(picture.blocks.data()),
              static_cast<std::streamsize>(picture.blocks.size()));
    // Writes are buffered, so a full disk may show only at the flush; a file that failed to open
    // is caught here as well, because the stream stays in its failed state.
    if (!out.flush()) {
        throw Error("cannot write " + path);
    }
}

Etc1Picture readPkm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    // A file that cannot be opened reads as no bytes and ends here too. The length test must come
    // first, as it guards the indexing after it.
    if (bytes.size() < 16 || std::string(bytes.begin(), bytes.begin() + 6) != "PKM 10" ||
        bytes[6] != 0 || bytes[7] != 0) {
        throw Error(path + " is no ETC1 PKM file");
    }
    Etc1Picture picture;
    // Takes the true size from bytes 12 to 15; the padded size in bytes 8 to 11 is not looked at.
    picture.width = bytes[12] << 8 | bytes[13];
    picture.height = bytes[14] << 8 | bytes[15];
    if (picture.width == 0 || picture.height == 0 ||
        bytes.size() != 16 + blockCount(picture.width, picture.height) * 8) {
        throw Error(path + " has a size its blocks do not fill");
    }
    picture.blocks.assign(bytes.begin() + 16, bytes.end());
    return picture;
}

AlphaPlane alphaPlaneOf(const Image& picture) {
    if (picture.empty()) {
        throw Error("cannot take the alpha of an empty picture");
    }
    AlphaPlane plane;
    plane.width = picture.width();
    plane.height = picture.height();
    plane.values.reserve(static_cast<size_t>(plane.width) * plane.height);
    for (int y = 0; y < plane.height; ++y) {
        for (int x = 0; x < plane.width; ++x) {
            plane.values.push_back(picture.at(x, y).a);
        }
    }
    return plane;
}

Image decodeEtc1(const Etc1Picture& colour, const AlphaPlane& alpha) {
    if (alpha.width != colour.width || alpha.height != colour.height ||
        alpha.values.size() != static_cast<size_t>(alpha.width) * alpha.height) {
        throw Error("ETC1 colours and alpha plane of mismatched sizes");
    }
    // Decodes without alpha blocks, which makes every pixel opaque and also checks the block
    // count; the loop then overwrites each alpha with its exact value.
    Image out = decodeEtc1(colour);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            out.at(x, y).a = alpha.values[static_cast<size_t>(y) * alpha.width + x];
        }
    }
    return out;
}

void writeAlpha8(const AlphaPlane& plane, const std::string& path) {
    // Each side gets two header bytes, hence the 0xffff limit. Testing before the stream is opened
    // leaves an existing file at `path` untouched when the plane is refused.
    if (plane.width <= 0 || plane.height <= 0 || plane.width > 0xffff || plane.height > 0xffff ||
        plane.values.size() != static_cast<size_t>(plane.width) * plane.height) {
        throw Error("cannot write an alpha plane whose values do not fill its size: " + path);
    }
    const uint8_t header[16] = {'A',
                                'L',
                                'P',
                                'H',
                                'A',
                                '8',
                                0,
                                0,
                                static_cast<uint8_t>(plane.width >> 8),
                                static_cast<uint8_t>(plane.width),
                                static_cast<uint8_t>(plane.height >> 8),
                                static_cast<uint8_t>(plane.height),
                                0,
                                0,
                                0,
                                0};
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    out.write(reinterpret_cast<const char*>(plane.values.data()),
              static_cast<std::streamsize>(plane.values.size()));
    if (!out.flush()) {
        throw Error("cannot write " + path);
    }
}

// Follows the pattern of readPkm, but the size sits in bytes 8 to 11; the last four header bytes
// are not checked.
AlphaPlane readAlpha8(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (bytes.size() < 16 || std::string(bytes.begin(), bytes.begin() + 6) != "ALPHA8" ||
        bytes[6] != 0 || bytes[7] != 0) {
        throw Error(path + " is no alpha plane");
    }
    AlphaPlane plane;
    plane.width = bytes[8] << 8 | bytes[9];
    plane.height = bytes[10] << 8 | bytes[11];
    if (plane.width == 0 || plane.height == 0 ||
        bytes.size() != 16 + static_cast<size_t>(plane.width) * plane.height) {
        throw Error(path + " has a size its values do not fill");
    }
    plane.values.assign(bytes.begin() + 16, bytes.end());
    return plane;
}

}  // namespace atlas
