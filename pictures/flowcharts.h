// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "picturefiles.h"

#include <span>
#include <string_view>

// The question pictures as drawing elements. The generator draws them from
// these tables and the picture tests check the drawn files against the same
// tables, so a coordinate is written down once. Coordinates are pixels from
// the picture's top-left corner, x to the right and y downwards; every range
// includes both of its ends.
//
// Each picture's file is named in pictures/CMakeLists.txt, which generates
// picturefiles.h; a table refers to it by that name.
namespace pictures {

// The flowchart JPEG is saved well above libjpeg's default quality: its lines
// are one pixel wide and must stay dark after decoding.
inline constexpr int kJpegQuality = 92;

struct Point {
    int x = 0;
    int y = 0;
};

// An inclusive pixel range: left..right, top..bottom.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr int Width() const { return right - left + 1; }
    constexpr int Height() const { return bottom - top + 1; }
    constexpr bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// A straight one-pixel line; both end pixels are drawn. Wider lines are
// written as neighbouring lines.
struct Line {
    Point from;
    Point to;
};

// Two strokes from the barbs to the tip.
struct Arrowhead {
    Point left;
    Point right;
    Point tip;
};

// A decision, drawn corner to corner. A diamond may leave a stretch of its
// upper right edge (top to right corner) undrawn between gapFrom and gapTo.
struct Diamond {
    Point top;
    Point left;
    Point bottom;
    Point right;
    bool broken = false;
    Point gapFrom = {};
    Point gapTo = {};
};

// An outline touching all four sides of its box. Rows below lastRow are left
// undrawn (an end terminal whose bottom is a separate flat piece).
struct Ellipse {
    Box box;
    int lastRow = 0;

    constexpr int LastRow() const { return lastRow > 0 ? lastRow : box.bottom; }
};

enum class Face { Sans, SansBold, SerifBold };

// A text whose ink fills the box exactly. One word of it may be set in
// italic (the "div" operator).
struct TextBox {
    std::string_view text;
    Face face;
    Box box;
    std::string_view italic = {};
};

struct Flowchart {
    const char *file; // "<program>/<name>", the path under the resource root
    int width;
    int height;
    std::span<const Line> lines;
    std::span<const Arrowhead> arrowheads;
    std::span<const Box> rectangles;
    std::span<const Diamond> diamonds;
    std::span<const Ellipse> ellipses;
    std::span<const TextBox> texts;
    // Areas that other controls of the window cover; nothing is drawn there.
    std::span<const Box> blank;
};

// ---------------------------------------------------------------------------
// Form2: two nested branches.

inline constexpr Line kForm2Lines[] = {
    {{221, 1}, {221, 82}},    // entry
    {{159, 125}, {80, 125}},  // left branch of decision 1
    {{81, 125}, {81, 186}},   //
    {{258, 129}, {338, 129}}, // right branch of decision 1
    {{338, 129}, {338, 171}}, //
    {{296, 195}, {226, 195}}, // left branch of decision 2
    {{226, 195}, {226, 251}}, //
    {{372, 200}, {430, 200}}, // right branch of decision 2
    {{430, 199}, {430, 257}}, //
    {{227, 281}, {227, 325}}, // below S2
    {{431, 286}, {431, 306}}, // below S3, stepping one column right
    {{432, 307}, {432, 325}}, //
    {{227, 328}, {323, 328}}, // join of S2 and S3, stepping one row up
    {{324, 327}, {420, 327}}, //
    {{82, 218}, {82, 285}},   // below S1, stepping one column left
    {{81, 286}, {81, 353}},   //
    {{81, 353}, {305, 353}},  //
    {{305, 326}, {305, 383}}, // exit
};

inline constexpr Arrowhead kForm2Arrowheads[] = {
    {{208, 69}, {235, 69}, {221, 82}},
    {{296, 377}, {314, 378}, {305, 382}},
};

inline constexpr Box kForm2Rectangles[] = {
    {39, 186, 136, 218},  // S1
    {182, 251, 264, 279}, // S2
    {386, 257, 477, 286}, // S3
};

inline constexpr Diamond kForm2Diamonds[] = {
    {{221, 82}, {163, 124}, {221, 168}, {255, 129}},
    {{338, 171}, {297, 196}, {340, 235}, {371, 201}},
};

inline constexpr TextBox kForm2Texts[] = {
    {"ЛВ1", Face::Sans, {199, 115, 227, 126}},     {"да", Face::SansBold, {109, 100, 123, 108}},
    {"нет", Face::SansBold, {260, 95, 280, 101}},  {"S1", Face::Sans, {85, 194, 100, 205}},
    {"ЛВ2", Face::SansBold, {325, 191, 348, 200}}, {"да", Face::SansBold, {253, 181, 267, 189}},
    {"нет", Face::SansBold, {400, 180, 420, 186}}, {"S2", Face::SansBold, {216, 257, 229, 266}},
    {"S3", Face::SansBold, {427, 264, 440, 273}},
};

inline constexpr Box kForm2Blank[] = {
    {489, 0, 511, 383}, // cut off by the picture control
};

inline constexpr Flowchart kForm2{
    .file = kForm2File,
    .width = 512,
    .height = 384,
    .lines = kForm2Lines,
    .arrowheads = kForm2Arrowheads,
    .rectangles = kForm2Rectangles,
    .diamonds = kForm2Diamonds,
    .ellipses = {},
    .texts = kForm2Texts,
    .blank = kForm2Blank,
};

// ---------------------------------------------------------------------------
// Form12: a branch nested in the "да" branch of another.

inline constexpr Line kForm12Lines[] = {
    {{224, 0}, {224, 33}},    // entry
    {{189, 60}, {156, 60}},   // left branch of U1
    {{156, 60}, {156, 88}},   //
    {{158, 114}, {158, 147}}, // below S1
    {{119, 169}, {85, 169}},  // left branch of U2
    {{86, 169}, {86, 192}},   //
    {{200, 171}, {233, 171}}, // right branch of U2
    {{233, 171}, {233, 195}}, //
    {{82, 219}, {82, 246}},   // below S2
    {{240, 220}, {240, 245}}, // below S3
    {{82, 246}, {160, 246}},  // join of S2 and S3, stepping one row up
    {{161, 245}, {240, 245}}, //
    {{159, 245}, {159, 277}}, //
    {{266, 55}, {303, 55}},   // right branch of U1, two pixels wide at the top
    {{301, 55}, {301, 279}},  //
    {{302, 55}, {302, 85}},   //
    {{158, 279}, {301, 279}}, // bottom join
    {{242, 279}, {242, 305}}, // exit
};

inline constexpr Arrowhead kForm12Arrowheads[] = {
    {{213, 25}, {229, 25}, {224, 34}},
    {{237, 300}, {246, 298}, {242, 305}},
};

inline constexpr Box kForm12Rectangles[] = {
    {124, 90, 191, 114},  // S1
    {42, 192, 124, 217},  // S2
    {197, 195, 271, 219}, // S3
};

inline constexpr Diamond kForm12Diamonds[] = {
    {{224, 34}, {190, 61}, {228, 78}, {265, 55}},
    {{158, 147}, {121, 170}, {165, 193}, {199, 170}, true, {178, 158}, {187, 163}},
};

inline constexpr TextBox kForm12Texts[] = {
    {"U1", Face::SerifBold, {218, 52, 235, 62}},    {"да", Face::SerifBold, {125, 40, 139, 48}},
    {"нет", Face::SerifBold, {275, 40, 298, 46}},   {"S1", Face::SerifBold, {147, 97, 161, 107}},
    {"U2", Face::SerifBold, {150, 163, 166, 173}},  {"да", Face::SerifBold, {80, 147, 94, 155}},
    {"нет", Face::SerifBold, {202, 150, 225, 156}}, {"S2", Face::SerifBold, {72, 199, 85, 209}},
    {"S3", Face::SerifBold, {223, 202, 237, 212}},
};

inline constexpr Box kForm12Blank[] = {
    {0, 23, 28, 159}, // under RadioGroup1
};

inline constexpr Flowchart kForm12{
    .file = kForm12File,
    .width = 344,
    .height = 314,
    .lines = kForm12Lines,
    .arrowheads = kForm12Arrowheads,
    .rectangles = kForm12Rectangles,
    .diamonds = kForm12Diamonds,
    .ellipses = {},
    .texts = kForm12Texts,
    .blank = kForm12Blank,
};

// ---------------------------------------------------------------------------
// Form6: a counting loop.

inline constexpr Line kForm6Lines[] = {
    {{264, 53}, {264, 92}},   // start to input
    {{266, 113}, {266, 137}}, // input to initialisation
    {{266, 162}, {266, 181}}, // initialisation to the loop decision
    {{270, 230}, {270, 244}}, // "да" of the loop decision
    {{212, 265}, {195, 265}}, // "да" of the parity decision
    {{195, 264}, {195, 284}}, //
    {{195, 304}, {195, 320}}, // below the counting box
    {{331, 272}, {350, 272}}, // "нет" of the parity decision, two pixels wide downwards
    {{349, 272}, {349, 320}}, //
    {{350, 272}, {350, 320}}, //
    {{195, 320}, {350, 320}}, // join
    {{268, 320}, {268, 336}}, //
    {{269, 354}, {269, 371}}, // loop back
    {{269, 371}, {123, 371}}, //
    {{123, 371}, {123, 176}}, //
    {{123, 176}, {266, 176}}, //
    {{310, 209}, {371, 209}}, // loop exit
    {{374, 209}, {374, 372}}, //
    {{374, 372}, {296, 372}}, //
    {{297, 372}, {297, 385}}, //
    {{266, 414}, {266, 433}}, // output to end
    {{262, 448}, {276, 448}}, // flat bottom of the end terminal
    {{262, 449}, {276, 449}}, //
};

inline constexpr Arrowhead kForm6Arrowheads[] = {
    {{265, 241}, {275, 240}, {270, 244}},
    {{261, 333}, {274, 331}, {267, 336}},
    {{258, 173}, {260, 182}, {266, 176}}, // pointing right, into the loop decision
};

inline constexpr Box kForm6Rectangles[] = {
    {203, 92, 338, 113},  // input
    {217, 136, 318, 162}, // initialisation
    {146, 284, 222, 304}, // counting
    {232, 339, 305, 354}, // division
    {216, 384, 333, 414}, // output
};

inline constexpr Diamond kForm6Diamonds[] = {
    {{266, 181}, {228, 201}, {270, 230}, {310, 209}}, // loop
    {{269, 244}, {212, 265}, {267, 304}, {331, 271}}, // parity
};

inline constexpr Ellipse kForm6Ellipses[] = {
    {{188, 12, 345, 53}},        // start
    {{234, 430, 304, 449}, 446}, // end, its bottom drawn as a flat piece
};

inline constexpr TextBox kForm6Texts[] = {
    {"Начало", Face::SerifBold, {246, 21, 287, 29}},
    {"Ввод n", Face::SerifBold, {239, 96, 276, 105}},
    {"K:=0", Face::SerifBold, {254, 143, 280, 151}},
    {"n не равно", Face::SerifBold, {245, 199, 289, 205}},
    {"0", Face::SerifBold, {268, 212, 272, 219}},
    {"нет", Face::SerifBold, {318, 199, 337, 204}},
    {"да", Face::SerifBold, {285, 234, 297, 240}},
    {"n mod 10 mod 2=1", Face::SerifBold, {234, 264, 308, 270}},
    {"да", Face::SerifBold, {179, 254, 191, 261}},
    {"нет", Face::SerifBold, {338, 260, 357, 266}},
    {"K:=K+1", Face::SerifBold, {172, 292, 204, 298}},
    {"n:=n div 10", Face::SerifBold, {248, 343, 293, 349}, "div"},
    {"вывод", Face::SerifBold, {227, 399, 264, 405}},
    {"K", Face::SerifBold, {278, 396, 286, 404}},
    {"Конец", Face::SerifBold, {251, 437, 286, 446}},
};

inline constexpr Box kForm6Blank[] = {
    {17, 0, 185, 59},   // under RadioGroup2
    {401, 32, 537, 72}, // under Button1
};

inline constexpr Flowchart kForm6{
    .file = kForm6File,
    .width = 678,
    .height = 452,
    .lines = kForm6Lines,
    .arrowheads = kForm6Arrowheads,
    .rectangles = kForm6Rectangles,
    .diamonds = kForm6Diamonds,
    .ellipses = kForm6Ellipses,
    .texts = kForm6Texts,
    .blank = kForm6Blank,
};

inline constexpr const Flowchart *kFlowcharts[] = {&kForm2, &kForm12, &kForm6};

// ---------------------------------------------------------------------------
// The truth table of logictest's first window: exact pixel art in four
// colours, with hand-made one-pixel glyphs that are never smoothed.

namespace truthtable {

inline constexpr const char *kFile = kTruthTableFile;
inline constexpr int kWidth = 82;
inline constexpr int kHeight = 88;

struct Rgb {
    int red;
    int green;
    int blue;
};

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kTopLine{126, 125, 104};
inline constexpr Rgb kGrid{192, 192, 192};
inline constexpr Rgb kBlack{0, 0, 0};

inline constexpr Line kTopLineRow{{0, 0}, {79, 0}};
inline constexpr int kGridRows[] = {17, 34, 51, 68, 85};
inline constexpr int kGridColumns[] = {18, 39, 61, 79};
inline constexpr int kGridRight = 79;
inline constexpr int kGridTop = 1;
inline constexpr int kGridBottom = 85;

// A glyph drawn row by row, '#' for ink. Every glyph's ink touches all four
// sides of its cell, so its box is its size.
struct Glyph {
    std::span<const std::string_view> rows;

    constexpr int Width() const { return static_cast<int>(rows.front().size()); }
    constexpr int Height() const { return static_cast<int>(rows.size()); }
};

inline constexpr std::string_view kLetterA[] = {
    ".###.", //
    "....#", //
    ".####", //
    "#...#", //
    "#...#", //
    "#..##", //
    ".##.#", //
};
inline constexpr std::string_view kLetterB[] = {
    "#....", //
    "#....", //
    "#....", //
    "#.##.", //
    "##..#", //
    "#...#", //
    "#...#", //
    "#...#", //
    "##..#", //
    "#.##.", //
};
inline constexpr std::string_view kLetterC[] = {
    ".###.", //
    "#...#", //
    "#....", //
    "#....", //
    "#....", //
    "#...#", //
    ".###.", //
};
inline constexpr std::string_view kLetterY[] = {
    "#.....#", //
    "#.....#", //
    ".#...#.", //
    "..#.#..", //
    "...#...", //
    "...#...", //
    "...#...", //
    "...#...", //
    "...#...", //
    "...#...", //
};
inline constexpr std::string_view kDigit0[] = {
    "..##..", //
    ".#..#.", //
    "#....#", //
    "#....#", //
    "#....#", //
    "#....#", //
    "#....#", //
    "#....#", //
    ".#..#.", //
    "..##..", //
};
inline constexpr std::string_view kDigit1[] = {
    ".#.", //
    "##.", //
    ".#.", //
    ".#.", //
    ".#.", //
    ".#.", //
    ".#.", //
    ".#.", //
    ".#.", //
    "###", //
};

inline constexpr Glyph kA{kLetterA};
inline constexpr Glyph kB{kLetterB};
inline constexpr Glyph kC{kLetterC};
inline constexpr Glyph kY{kLetterY};
inline constexpr Glyph kZero{kDigit0};
inline constexpr Glyph kOne{kDigit1};

// Every glyph sits with its lowest row on the 13th row of its band.
inline constexpr int kBandTops[] = {1, 18, 35, 52, 69};
inline constexpr int kBaselineOffset = 12;

// Header letters start 3 pixels right of their cell's left edge.
struct HeaderLetter {
    const Glyph *glyph;
    int left;
};
inline constexpr HeaderLetter kHeader[] = {{&kA, 3}, {&kB, 22}, {&kC, 43}, {&kY, 65}};

// Values stand right-aligned, three white columns before the grid line on
// their right; a "1" is centred where a "0" would stand.
inline constexpr int kZeroLeft[] = {9, 30, 52, 70};
inline constexpr int kOneLeft[] = {10, 31, 53, 71};

// The rows a, b, c, Y of the fragment.
inline constexpr std::string_view kValues[] = {"0010", "0101", "0110", "1001"};

} // namespace truthtable

} // namespace pictures
