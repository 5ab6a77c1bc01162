#pragma once
// The Qt Widgets back end: one window per loaded screen, drawn from the
// screen's controls after every event; Qt input turned into screen events;
// a QTimer for every enabled timer.
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>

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
// The font a label is drawn in (a size in points at 96 pixels to the inch).
QFont LabelFont(const std::string& screenFontName, double points, bool bold);
// The theme's shade of the system colour for button text.
QColor ThemeButtonText();

class FormWindow final : public QWidget {
public:
    FormWindow(Form& form, QtBackend& backend);
    ~FormWindow() override;
    Form& ScreenForm() { return form_; }
    // Brings the window in line with the screen's model: pictures, caption,
    // timers; schedules a repaint.
    void Sync();
    void BeginDrag(QPoint globalPos);
    void StopTimers();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Picture {
        std::string path;
        QPixmap pixmap;
    };
    const QPixmap& PictureFor(const void* owner, const std::string& path);

    Form& form_;
    QtBackend& backend_;
    std::map<const void*, Picture> pictures_;
    std::map<Timer*, QTimer*> timers_;
    std::string iconPath_;
    std::string drawn_;  // what the last repaint showed, to skip repaints that would change nothing
    bool placed_ = false;
    bool manualDrag_ = false;
    QPoint dragOffset_;
};

// The back end also tells where the pointer is, as its windows last saw it
// (a press, a release, or a move while a button is held): reading the
// pointer is then free, however often a slider asks.
class QtBackend final : public IWindowBackend, public ICursor {
public:
    QtBackend(const AssetResolver& assets, IFileReports& reports) : assets_(assets), reports_(reports) {}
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
    // Called when the learner closes the taskbar window.
    std::function<void()> onCloseRequested;
    // Global position of the pointer at the last press (for the window drag).
    QPoint lastPressGlobal;
    // Global position of the pointer at the last mouse event of any window.
    QPoint pointerGlobal;

private:
    const AssetResolver& assets_;
    IFileReports& reports_;
    std::map<const Form*, std::unique_ptr<FormWindow>> windows_;
    bool ended_ = false;
};

}  // namespace qm
