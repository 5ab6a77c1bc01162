#include "platform/qt/QtBackend.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cmath>

namespace qm {

namespace {

int ButtonCode(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton: return 1;
        case Qt::RightButton: return 2;
        case Qt::MiddleButton: return 4;
        default: return 0;
    }
}

int ShiftState(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

// Key codes as the screens know them (letters 65-90, digits 48-57, ...).
int KeyCode(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Space)
        return key;
    switch (key) {
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Tab: return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Shift: return 16;
        case Qt::Key_Control: return 17;
        case Qt::Key_Alt: return 18;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Left: return 37;
        case Qt::Key_Up: return 38;
        case Qt::Key_Right: return 39;
        case Qt::Key_Down: return 40;
        case Qt::Key_Delete: return 46;
        default: break;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return 112 + (key - Qt::Key_F1);
    return 0;
}

// Character code of a key press: printable ASCII as typed, 8, 13, 27, 32.
int KeyAscii(const QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Tab: return 9;
        default: break;
    }
    const QString t = e->text();
    if (t.size() == 1 && t[0].unicode() >= 32 && t[0].unicode() < 127) return t[0].unicode();
    return 0;
}

QColor ToQColor(const Color& c) {
    if (c.kind == Color::Kind::Rgb) return QColor(c.r, c.g, c.b);
    if (c.kind == Color::Kind::ButtonText) return ThemeButtonText();
    return QColor(Qt::transparent);
}

Qt::Alignment ToQt(Alignment a) {
    switch (a) {
        case Alignment::Right: return Qt::AlignRight;
        case Alignment::Center: return Qt::AlignHCenter;
        default: return Qt::AlignLeft;
    }
}

// Everything a paint draws from the model, as one text: two equal texts
// paint the same window.
std::string Appearance(const Form& form) {
    std::string look;
    auto put = [&look](const auto& v) { look.append(reinterpret_cast<const char*>(&v), sizeof v); };
    auto text = [&look, &put](const auto& s) {
        put(s.size());
        look.append(reinterpret_cast<const char*>(s.data()), s.size() * sizeof s[0]);
    };
    auto colour = [&put](const Color& c) {
        put(c.kind);
        put(c.r);
        put(c.g);
        put(c.b);
    };
    text(form.picture);
    for (const Control* c : form.Controls()) {
        const ControlGeometry& g = c->Geometry();
        put(g.left);
        put(g.top);
        put(g.width);
        put(g.height);
        put(g.visible);
        if (const auto* img = dynamic_cast<const Image*>(c)) {
            text(img->picture);
        } else if (const auto* lbl = dynamic_cast<const Label*>(c)) {
            text(lbl->caption);
            colour(lbl->foreColor);
            colour(lbl->backColor);
            put(lbl->transparent);
            put(lbl->alignment);
            text(lbl->fontName);
            put(lbl->fontSize);
            put(lbl->fontBold);
        }
    }
    return look;
}

}  // namespace

QString FontFamilyFor(const std::string& name) {
    if (name == "隶书") return QStringLiteral("LXGW WenKai");
    if (name == "MS Sans Serif" || name.empty()) return QStringLiteral("Noto Sans CJK SC");
    return QString::fromStdString(name);
}

QFont LabelFont(const std::string& name, double points, bool bold) {
    QFont font(FontFamilyFor(name));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0))));
    font.setBold(bold);
    return font;
}

// The theme's ink (docs/theme.md).
QColor ThemeButtonText() { return QColor(0x2a, 0x26, 0x23); }

// ---- FormWindow ----------------------------------------------------------------

FormWindow::FormWindow(Form& form, QtBackend& backend)
    : QWidget(nullptr, form.showInTaskbar
                           ? Qt::Window
                           : (Qt::Tool | (form.borderless ? Qt::FramelessWindowHint : Qt::WindowFlags()))),
      form_(form),
      backend_(backend) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(Px(form.width), Px(form.height));
    setMouseTracking(false);
}

FormWindow::~FormWindow() = default;  // the timers are children of the window

void FormWindow::StopTimers() {
    for (auto& [t, qt] : timers_) qt->stop();
}

const QPixmap& FormWindow::PictureFor(const void* owner, const std::string& path) {
    Picture& pic = pictures_[owner];
    if (pic.path != path) {
        pic.path = path;
        pic.pixmap = QPixmap();
        if (!path.empty()) {
            // Loaded at the moment it is shown; a missing picture shows nothing.
            auto real = backend_.Assets().Resolve(path);
            if (real) pic.pixmap.load(QString::fromStdString(real->string()));
            if (pic.pixmap.isNull()) backend_.Reports().Missing(AssetKind::Picture, path);
        }
    }
    return pic.pixmap;
}

void FormWindow::Sync() {
    const QString title = ToQString(form_.caption);
    if (windowTitle() != title) setWindowTitle(title);
    if (form_.icon != iconPath_) {
        iconPath_ = form_.icon;
        if (auto real = backend_.Assets().Resolve(iconPath_))
            setWindowIcon(QIcon(QString::fromStdString(real->string())));
    }
    // Pictures are loaded as soon as they are set, not at the next paint.
    PictureFor(&form_, form_.picture);
    for (Control* c : form_.Controls())
        if (auto* img = dynamic_cast<Image*>(c)) PictureFor(img, img->picture);

    for (Timer* t : form_.Timers()) {
        QTimer*& qt = timers_[t];
        if (!qt) {
            qt = new QTimer(this);
            qt->setTimerType(Qt::CoarseTimer);
            QObject::connect(qt, &QTimer::timeout, [this, t] {
                if (backend_.HasEnded() || !form_.Loaded() || !t->enabled) return;
                if (t->Tick) t->Tick();
                backend_.SyncAll();
            });
        }
        if (t->enabled && form_.Loaded()) {
            if (qt->interval() != t->interval || !qt->isActive()) qt->start(std::max(1, t->interval));
        } else if (qt->isActive()) {
            qt->stop();
        }
    }
    // Every event syncs every window; only a window whose model changed is
    // repainted (a 1 ms timer would otherwise repaint them all 1000 times a second).
    std::string look = Appearance(form_);
    if (look != drawn_) {
        drawn_ = std::move(look);
        update();
    }
}

void FormWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPixmap& bg = PictureFor(&form_, form_.picture);
    if (bg.isNull())
        painter.fillRect(rect(), QColor(0xf4, 0xee, 0xe0));
    else
        painter.drawPixmap(0, 0, bg);

    for (Control* c : form_.Controls()) {
        if (auto* img = dynamic_cast<Image*>(c)) {
            if (!img->visible || img->picture.empty()) continue;
            const QPixmap& pm = PictureFor(img, img->picture);
            if (!pm.isNull()) painter.drawPixmap(Px(img->left), Px(img->top), pm);
        } else if (auto* lbl = dynamic_cast<Label*>(c)) {
            if (!lbl->visible) continue;
            const QRect r(Px(lbl->left), Px(lbl->top), Px(lbl->width), Px(lbl->height));
            if (!lbl->transparent) painter.fillRect(r, ToQColor(lbl->backColor));
            if (lbl->caption.empty()) continue;
            painter.setFont(LabelFont(lbl->fontName, lbl->fontSize, lbl->fontBold));
            painter.setPen(ToQColor(lbl->foreColor));
            painter.drawText(r, static_cast<int>(ToQt(lbl->alignment) | Qt::AlignTop | Qt::TextWordWrap),
                             ToQString(lbl->caption));
        }
    }
}

void FormWindow::mousePressEvent(QMouseEvent* e) {
    if (backend_.HasEnded()) return;
    backend_.lastPressGlobal = backend_.pointerGlobal = e->globalPosition().toPoint();
    const QPoint p = e->position().toPoint();
    form_.DispatchMouseDown(ButtonCode(e->button()), ShiftState(e->modifiers()), p.x() * kTwipsPerPixel,
                            p.y() * kTwipsPerPixel);
    backend_.SyncAll();
}

void FormWindow::mouseReleaseEvent(QMouseEvent* e) {
    manualDrag_ = false;
    backend_.pointerGlobal = e->globalPosition().toPoint();
    if (backend_.HasEnded()) return;
    const QPoint p = e->position().toPoint();
    form_.DispatchMouseUp(ButtonCode(e->button()), ShiftState(e->modifiers()), p.x() * kTwipsPerPixel,
                          p.y() * kTwipsPerPixel);
    backend_.SyncAll();
}

void FormWindow::mouseMoveEvent(QMouseEvent* e) {
    backend_.pointerGlobal = e->globalPosition().toPoint();
    if (manualDrag_) move(e->globalPosition().toPoint() - dragOffset_);
}

void FormWindow::BeginDrag(QPoint globalPos) {
    // The window system moves the window when it can; otherwise follow the mouse.
    if (windowHandle() && windowHandle()->startSystemMove()) return;
    manualDrag_ = true;
    dragOffset_ = globalPos - frameGeometry().topLeft();
}

void FormWindow::keyPressEvent(QKeyEvent* e) {
    if (backend_.HasEnded()) return;
    if (int code = KeyCode(e->key())) form_.DispatchKeyDown(code, ShiftState(e->modifiers()));
    if (!backend_.HasEnded())
        if (int ascii = KeyAscii(e)) form_.DispatchKeyPress(ascii);
    backend_.SyncAll();
}

void FormWindow::keyReleaseEvent(QKeyEvent* e) {
    if (backend_.HasEnded() || e->isAutoRepeat()) return;
    if (int code = KeyCode(e->key())) form_.DispatchKeyUp(code, ShiftState(e->modifiers()));
    backend_.SyncAll();
}

void FormWindow::closeEvent(QCloseEvent* e) {
    // Only the window system closes windows this way (the taskbar entry's
    // close): the learner wants to leave.
    e->ignore();
    if (!backend_.HasEnded() && backend_.onCloseRequested) backend_.onCloseRequested();
}

// ---- QtBackend -----------------------------------------------------------------

QtBackend::~QtBackend() = default;

FormWindow* QtBackend::WindowOf(const Form& form) {
    auto it = windows_.find(&form);
    return it == windows_.end() ? nullptr : it->second.get();
}

void QtBackend::Shown(Form& form) {
    if (ended_) return;
    auto& w = windows_[&form];
    const bool first = !w;
    if (first) w = std::make_unique<FormWindow>(form, *this);
    w->Sync();
    if (first) {
        if (form.centred) {
            const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
            w->move(screen.center() - QPoint(w->width() / 2, w->height() / 2));
        } else {
            w->move(Px(form.left), Px(form.top));
        }
    }
    w->show();
    // The offscreen platform (tests, screenshots) has no window stacking.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        w->raise();
        w->activateWindow();
    }
    w->setFocus();
}

void QtBackend::Unloaded(Form& form) {
    auto it = windows_.find(&form);
    if (it == windows_.end()) return;
    it->second->StopTimers();
    it->second->hide();
    // The window may be inside one of its own event handlers.
    it->second.release()->deleteLater();
    windows_.erase(it);
}

void QtBackend::Drag(Form& form) {
    if (FormWindow* w = WindowOf(form)) w->BeginDrag(lastPressGlobal);
}

void QtBackend::Ended() {
    ended_ = true;
    for (auto& [form, w] : windows_) {
        w->StopTimers();
        w->hide();
    }
    QCoreApplication::exit(0);
}

void QtBackend::SyncAll() {
    if (ended_) return;
    for (auto& [form, w] : windows_)
        if (form->Loaded()) w->Sync();
}

}  // namespace qm
