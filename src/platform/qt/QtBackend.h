#pragma once
// The Qt Widgets back end: one window per loaded screen, drawn from the
// screen's controls; Qt input turned into screen events; a QTimer for every
// enabled timer. After every event each window compares its screen with what
// it drew last and repaints only the controls that changed.
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QStaticText>
#include <QWidget>
class QPainter;
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/AssetPaths.h"
#include "platform/Form.h"
#include "platform/Services.h"
#include "platform/WindowManager.h"
#include "platform/qt/QtText.h"

class QTimer;

namespace qm {

class QtBackend;

// Fonts the screens name, and the families that draw them here.
QString FontFamilyFor(const std::string& screenFontName);
// A theme font at a size in pixels, hinted as the theme asks.
QFont PixelFont(const std::string& screenFontName, double px, bool bold);
// The font a label is drawn in (a size in points at 96 pixels to the inch).
QFont LabelFont(const std::string& screenFontName, double points, bool bold);
// The theme's shade of the system colour for button text.
QColor ThemeButtonText();
// Draws a chart control in its place: axes, grid, lines, labels; nothing
// outside PlotRect.
void PaintPlot(QPainter& painter, const PlotState& plot);
QRect PlotRect(const PlotState& plot);
// A picture's size in the window's (logical) pixels, whatever its density.
QSize LogicalSize(const QImage& picture);
// Decodes the picture `path` names for a screen of `ratio` device pixels per
// logical pixel: its twin at the next larger scale where one lies beside it,
// scaled down smoothly where the screen lies between; the picture itself
// otherwise. A file that cannot be read gives a null image and is reported.
QImage DecodePicture(const AssetResolver& assets, IFileReports& reports, const std::string& path, double ratio);
// Draws shapes with their origin at `origin` (logical pixels); the painter's
// scale makes them as sharp as the screen.
void PaintSketch(QPainter& painter, const Sketch& sketch, QPointF origin);

class FormWindow final : public QWidget {
public:
    FormWindow(Form& form, QtBackend& backend);
    ~FormWindow() override;
    Form& ScreenForm() { return form_; }
    // Brings the window in line with the screen's model: caption, pictures,
    // timers; schedules a repaint of what changed since the last call.
    void Sync();
    void BeginDrag(QPoint globalPos);
    void StopTimers();
    // Lets go of the pictures (the window is about to go).
    void ReleasePictures();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    // Tab and Shift+Tab are the screen's keys (a window moves its ring with
    // them), not Qt's focus chain.
    bool focusNextPrevChild(bool) override { return false; }
    void closeEvent(QCloseEvent* event) override;

private:
    // What the window drew of one control, and where.
    struct Drawn {
        Image* image = nullptr;
        Label* label = nullptr;
        Plot* plot = nullptr;
        ImageState imageState;
        LabelState labelState;
        PlotState plotState;
        QRect rect;  // empty when nothing of it is drawn
        QImage picture;
        // The caption laid out in the label's font and width, made when first drawn.
        bool textReady = false;
        QFont font;
        QStaticText text;
        bool overflows = false;
    };
    bool SyncImage(Drawn& d, QRegion& dirty);
    bool SyncLabel(Drawn& d, QRegion& dirty);
    bool SyncPlot(Drawn& d, QRegion& dirty);
    void DrawLabel(QPainter& painter, Drawn& d);

    Form& form_;
    QtBackend& backend_;
    std::vector<Drawn> drawn_;  // one per control, in drawing order
    std::string backgroundPath_;
    QImage background_;
    bool synced_ = false;
    std::u32string caption_;
    std::map<Timer*, QTimer*> timers_;
    std::string iconPath_;
    bool manualDrag_ = false;
    QPoint dragOffset_;
};

// The back end also tells where the pointer is, as its windows last saw it
// (a press, a release, or a move while a button is held): reading the
// pointer is then free, however often a slider asks.
class QtBackend final : public IWindowBackend, public ICursor {
public:
    // The pictures named in `ahead` are decoded on a thread of their own from
    // now on, while the program starts, so that the first screen need not wait
    // for its background.
    QtBackend(const AssetResolver& assets, IFileReports& reports, const std::vector<std::string>& ahead = {});
    ~QtBackend() override;

    void Shown(Form& form) override;
    void Unloaded(Form& form) override;
    void Drag(Form& form) override;
    void Ended() override;
    ScreenPoint Position() override { return {pointerGlobal.x(), pointerGlobal.y()}; }

    // After every event: every window follows its screen.
    void SyncAll();
    bool HasEnded() const { return ended_; }
    FormWindow* WindowOf(const Form& form);
    const AssetResolver& Assets() const { return assets_; }
    IFileReports& Reports() { return reports_; }
    // A picture by the path a screen gives, decoded at its first use; a file
    // that cannot be read gives an empty picture and is reported. Where the
    // screen is denser than the picture, its sharper twin is taken (the next
    // larger, scaled down smoothly to the density), so the picture holds a
    // pixel for every device pixel it covers.
    // GIF pictures are kept as the file holds them, a byte a pixel.
    QImage Picture(const std::string& path);
    // The device pixels per logical pixel the windows are drawn at.
    double PixelRatio() const { return ratio_; }
    QIcon Icon(const std::string& path);
    // Called when the learner closes the taskbar window.
    std::function<void()> onCloseRequested;
    // Called once, just after the first window on the screen has been painted.
    std::function<void()> onFirstPaint;
    void Painted();
    // Owns calls and timers queued for later; they go with the back end.
    QObject& Context() { return context_; }
    // Global position of the pointer at the last press (for the window drag).
    QPoint lastPressGlobal;
    // Global position of the pointer at the last mouse event of any window.
    QPoint pointerGlobal;

private:
    // Large pictures no window shows any more are let go; small ones stay.
    void DropUnusedPictures();

    const AssetResolver& assets_;
    IFileReports& reports_;
    double ratio_ = 1;
    std::map<const Form*, std::unique_ptr<FormWindow>> windows_;
    std::unordered_map<std::string, QImage> pictures_;
    std::unordered_map<std::string, QIcon> icons_;
    // Pictures decoded ahead; the thread is joined at the first picture asked for.
    std::thread ahead_;
    std::vector<std::pair<std::string, QImage>> decodedAhead_;
    bool ended_ = false;
    bool painted_ = false;
    bool fontPagesQueued_ = false;  // a release of the font files' pages is due
    QObject context_;               // owns calls queued for later; they go with the back end
};

}  // namespace qm
