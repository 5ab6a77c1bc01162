#pragma once
// Drawing in the theme: the shapes every picture is made of.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <cstdint>

namespace qm::assets {

QColor Rgb(std::uint32_t rgb);
QFont BrushFont(double px, bool bold = false);
QFont PlainFont(double px, bool bold = false);

// Checks that the theme's fonts are installed rather than silently substituted.
void RequireFonts();

// Text centred in `box` (or aligned left/right), with CJK ideographs centred
// on their em box so that labels of different characters share a baseline.
void DrawText(QPainter& p, const QRectF& box, const QString& text, const QFont& font, QColor color,
              Qt::Alignment align = Qt::AlignCenter, double letterSpacing = 0);

// A seal: vermilion square with the characters cut out in the paper colour.
// One or two characters stack vertically; four read in two columns from the right.
void DrawSeal(QPainter& p, const QRectF& box, const QString& chars, QColor fill, QColor cut, bool worn);

enum class NavLook { Rest, Selected, Title };
// One 106 × 23 slot of the side column.
void DrawNavButton(QPainter& p, const QRect& slot, const QString& label, NavLook look, bool group);

// The small buttons: options / help / exit (face 89 or 92 wide, 23 high).
void DrawSmallButton(QPainter& p, const QRectF& face, const QString& label, bool pressed);

// The main menu's two large buttons (159 × 64).
void DrawMenuButton(QPainter& p, const QRectF& box, const QString& seal, const QString& title, const QString& sub,
                    bool pressed);

void DrawCheckBox(QPainter& p, const QRectF& box, bool ticked);

// Rice paper: a faint grain and a few long fibres over `area`, the same every build.
void PaperGrain(QImage& image, const QRect& area);

// One key of the radical screens' on-screen keyboard (box 21 × 19), at rest
// as the background shows it, or held down.
void DrawKeyCap(QPainter& p, const QRectF& box, const QString& letter, bool pressed);

// The scale pictures are drawn at: 1 for the files the program names, 2 and
// 3 for their sharper twins. Sizes and coordinates stay in the program's
// pixels; a picture of w × h holds w·scale × h·scale device pixels.
int DrawScale();
void SetDrawScale(int scale);
// A logical rectangle in the device pixels of a picture drawn at DrawScale().
QRect DevicePixels(const QRect& logical);
// The part `logical` of a picture, at the picture's scale.
QImage Cut(const QImage& image, const QRect& logical);

// A new ARGB image cleared to transparent, and one cleared to a colour: w × h
// logical pixels at DrawScale().
QImage Blank(int w, int h);
QImage Filled(int w, int h, std::uint32_t rgb);

// Composites an antialiased drawing over the colour that lies beneath it on
// screen; pixels less than half covered become transparent.
QImage Flatten(const QImage& drawing, std::uint32_t under);

}  // namespace qm::assets
