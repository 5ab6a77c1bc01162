#include "platform/qt/QtBackend.h"

#include "platform/Placement.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTextOption>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/FileReports.h"
#include "platform/qt/FontPages.h"
#include "platform/qt/GifReader.h"

#include "platform/Theme.h"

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
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return 9;  // Shift+Tab: 9 with the shift state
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

}  // namespace

QString FontFamilyFor(const std::string& name) {
    if (name == "隶书") return QString::fromUtf8(theme::kBrushFont);
    if (name == "MS Sans Serif" || name.empty()) return QString::fromUtf8(theme::kPlainFont);
    return QString::fromStdString(name);
}

QFont PixelFont(const std::string& name, double px, bool bold) {
    QFont font(FontFamilyFor(name));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
    font.setBold(bold);
    // The brush font's strokes are snapped to the device pixels (full
    // hinting): on a scaled screen (125 %, 150 %) Qt draws a font unhinted,
    // and vertical-only hinting is dropped under the scale too, which left
    // the thin strokes of 14 px captions grey smears.
    if (font.family() == QString::fromUtf8(theme::kBrushFont)) {
        font.setHintingPreference(QFont::PreferFullHinting);
        font.setStyleStrategy(QFont::PreferAntialias);
    }
    return font;
}

QFont LabelFont(const std::string& name, double points, bool bold) {
    return PixelFont(name, points * 96.0 / 72.0, bold);
}

// The theme's ink (docs/theme.md).
QColor ThemeButtonText() { return QColor(QRgb(theme::kInk)); }

// ---- FormWindow ----------------------------------------------------------------

namespace {

// The colour drawn where a window has no background picture.
const QColor kBlank(0xf4, 0xee, 0xe0);

Qt::WindowFlags FlagsFor(const Form& form) {
    // The taskbar window: a normal window (so it has the entry) with no frame
    // for the window manager to draw.
    if (form.showInTaskbar) return Qt::Window | Qt::FramelessWindowHint;
    const Qt::WindowFlags frame = form.borderless ? Qt::FramelessWindowHint : Qt::WindowFlags();
    // A tool window stays out of the taskbar. The offscreen platform (tests,
    // screenshots) has neither a taskbar nor window stacking, and warns at
    // every tool window Qt raises when it is shown.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return Qt::Window | frame;
    return Qt::Tool | frame;
}

bool SameImage(const ImageState& a, const ImageState& b) {
    return a.visible == b.visible && a.left == b.left && a.top == b.top && a.picture == b.picture &&
           a.sketch == b.sketch && (!a.sketch || (a.width == b.width && a.height == b.height));
}

// Everything of a label that shows (not whether it takes the mouse).
bool SameLabel(const LabelState& a, const LabelState& b) {
    return a.visible == b.visible && a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height &&
           a.caption == b.caption && a.foreColor == b.foreColor && a.backColor == b.backColor &&
           a.transparent == b.transparent && a.alignment == b.alignment && a.fontName == b.fontName &&
           a.fontSize == b.fontSize && a.fontBold == b.fontBold;
}

// What the caption's layout depends on.
bool SameLayout(const LabelState& a, const LabelState& b) {
    return a.caption == b.caption && a.width == b.width && a.alignment == b.alignment && a.fontName == b.fontName &&
           a.fontSize == b.fontSize && a.fontBold == b.fontBold;
}

QRect LabelRect(const LabelState& l) { return {Px(l.left), Px(l.top), Px(l.width), Px(l.height)}; }

bool SameSeries(const PlotSeries& a, const PlotSeries& b) {
    return a.name == b.name && a.color == b.color && a.rightAxis == b.rightAxis && a.values == b.values;
}

bool SamePlot(const PlotState& a, const PlotState& b) {
    return a.visible == b.visible && a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height &&
           a.xLabels == b.xLabels && a.leftMax == b.leftMax && a.rightMax == b.rightMax && a.leftUnit == b.leftUnit &&
           a.rightUnit == b.rightUnit && a.emptyText == b.emptyText &&
           std::equal(a.series.begin(), a.series.end(), b.series.begin(), b.series.end(), SameSeries);
}

}  // namespace

FormWindow::FormWindow(Form& form, QtBackend& backend)
    : QWidget(nullptr, FlagsFor(form)), form_(form), backend_(backend) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    // paintEvent covers every pixel it is asked for.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setFocusPolicy(Qt::StrongFocus);
    // A window that takes text asks the system's input method for it.
    setAttribute(Qt::WA_InputMethodEnabled, form.acceptsText);
    setFixedSize(Px(form.width), Px(form.height));
    setMouseTracking(false);
    // The taskbar window shows nothing wherever the window manager puts it: its
    // shape is a region outside itself (an empty region would mean no shape).
    // The platforms without a window system (tests, screenshots) have no shapes.
    const QString platform = QGuiApplication::platformName();
    if (form.showInTaskbar && platform != QLatin1String("offscreen") && platform != QLatin1String("vnc"))
        setMask(QRegion(-1, -1, 1, 1));
    // The controls of a screen are declared once, in its constructor.
    for (Control* c : form_.Controls()) {
        Drawn d;
        if (auto* img = dynamic_cast<Image*>(c))
            d.image = img;
        else if (auto* lbl = dynamic_cast<Label*>(c))
            d.label = lbl;
        else if (auto* plot = dynamic_cast<Plot*>(c))
            d.plot = plot;
        drawn_.push_back(std::move(d));
    }
}

FormWindow::~FormWindow() = default;  // the timers are children of the window

void FormWindow::StopTimers() {
    for (auto& [t, qt] : timers_) qt->stop();
}

void FormWindow::ReleasePictures() {
    background_ = QImage();
    for (Drawn& d : drawn_) d.picture = QImage();
}

bool FormWindow::SyncImage(Drawn& d, QRegion& dirty) {
    const Image& img = *d.image;
    if (synced_ && SameImage(img, d.imageState)) return false;
    // Pictures are loaded as soon as they are set, not at the next paint.
    if (!synced_ || img.picture != d.imageState.picture)
        d.picture = img.picture.empty() ? QImage() : backend_.Picture(img.picture);
    d.imageState = img;
    dirty += d.rect;
    if (img.sketch)
        d.rect = img.visible ? QRect(Px(img.left), Px(img.top), Px(img.width), Px(img.height)) : QRect();
    else
        d.rect = img.visible && !d.picture.isNull() ? QRect(QPoint(Px(img.left), Px(img.top)), LogicalSize(d.picture))
                                                   : QRect();
    dirty += d.rect;
    return true;
}

bool FormWindow::SyncLabel(Drawn& d, QRegion& dirty) {
    const Label& lbl = *d.label;
    if (synced_ && SameLabel(lbl, d.labelState)) return false;
    if (!synced_ || !SameLayout(lbl, d.labelState)) {
        d.textReady = false;
        d.text = QStaticText();
    }
    d.labelState = lbl;
    dirty += d.rect;
    d.rect = lbl.visible ? LabelRect(lbl) : QRect();
    dirty += d.rect;
    return true;
}

bool FormWindow::SyncPlot(Drawn& d, QRegion& dirty) {
    const Plot& plot = *d.plot;
    if (synced_ && SamePlot(plot, d.plotState)) return false;
    d.plotState = plot;
    dirty += d.rect;
    d.rect = plot.visible ? PlotRect(plot) : QRect();
    dirty += d.rect;
    return true;
}

void FormWindow::Sync() {
    if (form_.caption != caption_ || !synced_) {
        caption_ = form_.caption;
        setWindowTitle(ToQString(caption_));
    }
    if (form_.icon != iconPath_) {
        iconPath_ = form_.icon;
        setWindowIcon(backend_.Icon(iconPath_));
    }
    QRegion dirty;
    bool whole = false;
    if (!synced_ || form_.picture != backgroundPath_) {
        backgroundPath_ = form_.picture;
        background_ = backgroundPath_.empty() ? QImage() : backend_.Picture(backgroundPath_);
        whole = true;
    }
    for (Drawn& d : drawn_) {
        if (d.image)
            SyncImage(d, dirty);
        else if (d.label)
            SyncLabel(d, dirty);
        else if (d.plot)
            SyncPlot(d, dirty);
    }
    synced_ = true;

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
    if (whole)
        update();
    else if (!dirty.isEmpty())
        update(dirty);
}

void FormWindow::DrawLabel(QPainter& painter, Drawn& d) {
    const LabelState& lbl = d.labelState;
    if (!lbl.transparent) painter.fillRect(d.rect, ToQColor(lbl.backColor));
    if (lbl.caption.empty()) return;
    if (!d.textReady) {
        d.font = LabelFont(lbl.fontName, lbl.fontSize, lbl.fontBold);
        // A caption's line breaks: the static text lays out only the Unicode line separator.
        d.text = QStaticText(ToQString(lbl.caption).replace(QLatin1Char('\n'), QChar::LineSeparator));
        d.text.setTextFormat(Qt::PlainText);
        d.text.setTextWidth(d.rect.width());
        QTextOption option(ToQt(lbl.alignment));
        option.setWrapMode(QTextOption::WordWrap);
        d.text.setTextOption(option);
        d.text.prepare(QTransform(), d.font);
        const QSizeF size = d.text.size();
        d.overflows = size.width() > d.rect.width() || size.height() > d.rect.height();
        d.textReady = true;
    }
    painter.setFont(d.font);
    painter.setPen(ToQColor(lbl.foreColor));
    if (d.overflows) {
        // A caption that does not fit is cut at the label's edges.
        painter.save();
        painter.setClipRect(d.rect, Qt::IntersectClip);
        painter.drawStaticText(d.rect.topLeft(), d.text);
        painter.restore();
    } else {
        painter.drawStaticText(d.rect.topLeft(), d.text);
    }
}

void FormWindow::paintEvent(QPaintEvent* event) {
    // The taskbar window is shaped to show nothing and lies off the screen:
    // painting it would only hold up the first window the learner sees.
    if (form_.showInTaskbar) return;
    const QRegion& region = event->region();
    {
        QPainter painter(this);
        // A twin scaled to a density in between is drawn smoothly.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRect pictureRect(QPoint(0, 0), LogicalSize(background_));
        const double backgroundRatio = background_.devicePixelRatio();
        for (const QRect& r : region) {
            if (background_.isNull()) {
                painter.fillRect(r, kBlank);
                continue;
            }
            const QRect covered = r & pictureRect;
            if (!covered.isEmpty())
                painter.drawImage(QRectF(covered), background_,
                                  QRectF(covered.x() * backgroundRatio, covered.y() * backgroundRatio,
                                         covered.width() * backgroundRatio, covered.height() * backgroundRatio));
            // Where the picture is smaller than the window, the window's own colour.
            for (const QRect& rest : QRegion(r).subtracted(pictureRect))
                painter.fillRect(rest, palette().color(QPalette::Window));
        }
        for (Drawn& d : drawn_) {
            if (d.rect.isEmpty() || !region.intersects(d.rect)) continue;
            if (d.image && d.imageState.sketch)
                PaintSketch(painter, *d.imageState.sketch, d.rect.topLeft());
            else if (d.image)
                painter.drawImage(d.rect, d.picture);
            else if (d.label)
                DrawLabel(painter, d);
            else
                PaintPlot(painter, d.plotState);
        }
    }
    backend_.Painted();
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
    if (form_.acceptsText) {
        // A paste, and text an input method delivers as a key (outside the
        // letters and signs a key types), come as text.
        if (e->matches(QKeySequence::Paste)) {
            form_.DispatchTextInput(ToU32(QGuiApplication::clipboard()->text()));
            backend_.SyncAll();
            return;
        }
        const QString t = e->text();
        if (!t.isEmpty() && std::any_of(t.begin(), t.end(), [](QChar c) { return c.unicode() >= 127; })) {
            form_.DispatchTextInput(ToU32(t));
            backend_.SyncAll();
            return;
        }
    }
    if (int code = KeyCode(e->key())) form_.DispatchKeyDown(code, ShiftState(e->modifiers()));
    if (!backend_.HasEnded())
        if (int ascii = KeyAscii(e)) form_.DispatchKeyPress(ascii);
    backend_.SyncAll();
}

void FormWindow::inputMethodEvent(QInputMethodEvent* e) {
    if (!backend_.HasEnded() && !e->commitString().isEmpty()) {
        form_.DispatchTextInput(ToU32(e->commitString()));
        backend_.SyncAll();
    }
    e->accept();
}

QVariant FormWindow::inputMethodQuery(Qt::InputMethodQuery query) const {
    // The candidates of the input method open under the window's top left.
    if (query == Qt::ImCursorRectangle) return QRect(0, 0, 1, 24);
    return QWidget::inputMethodQuery(query);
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

QSize LogicalSize(const QImage& picture) {
    const double r = picture.devicePixelRatio();
    return QSize(static_cast<int>(std::lround(picture.width() / r)), static_cast<int>(std::lround(picture.height() / r)));
}

namespace {

// The format a picture file's name gives (gif, png, bmp, ico).
QByteArray FormatNamed(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos ? QByteArray() : QByteArray::fromStdString(path.substr(dot + 1)).toLower();
}

// The first image `file`'s bytes hold, or `every` one (an icon's sizes),
// read by the reader of the format its name gives: GIF by our own reader (a
// byte a pixel, no image plugin), the others by Qt's. Left to find the
// format itself, Qt loads one image plugin after another to ask each; only a
// file whose name does not say its format is read that way.
std::vector<QImage> ReadImages(const std::string& bytes, const std::string& file, bool every) {
    if (FormatNamed(file) == "gif")
        if (QImage gif = ReadGif(bytes); !gif.isNull()) return {std::move(gif)};
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    std::vector<QImage> images;
    for (const bool named : {true, false}) {
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, named ? FormatNamed(file) : QByteArray());
        reader.setAutoDetectImageFormat(!named);
        const int count = every ? std::max(1, reader.imageCount()) : 1;
        for (int i = 0; i < count && (i == 0 || reader.jumpToImage(i)); ++i)
            if (QImage image = reader.read(); !image.isNull()) images.push_back(std::move(image));
        if (!images.empty()) break;
    }
    return images;
}

}  // namespace

QImage DecodePicture(const AssetResolver& assets, IFileReports& reports, const std::string& path, double ratio) {
    const auto decode = [](const std::string& bytes, const std::string& file) {
        std::vector<QImage> images = ReadImages(bytes, file, false);
        return images.empty() ? QImage() : std::move(images.front());
    };
    // The twins the generator writes: 2× of every picture, 3× of the small
    // ones (none at 1× and below). Above 2× the 3× twin is taken where there
    // is one, else the 2× twin, which Qt then scales up.
    const int tries = ratio > 2.01 ? 2 : ratio > 1.01 ? 1 : 0;
    const int scales[2] = {tries == 2 ? 3 : 2, 2};
    for (int i = 0; i < tries; ++i) {
        const int scale = scales[i];
        const std::string twin = ScaledPicturePath(path, scale);
        // A program folder without twins is no fault: the picture itself serves.
        if (!assets.Resolve(twin)) continue;
        auto bytes = ReadAsset(assets, reports, twin, AssetKind::Picture);
        if (!bytes) continue;
        QImage image = decode(*bytes, twin);
        if (image.isNull()) continue;
        if (ratio < scale - 0.01) {
            // A density in between: the twin scaled down smoothly to it.
            const QSize logical(image.width() / scale, image.height() / scale);
            image = image.scaled(static_cast<int>(std::lround(logical.width() * ratio)),
                                 static_cast<int>(std::lround(logical.height() * ratio)), Qt::IgnoreAspectRatio,
                                 Qt::SmoothTransformation);
            image.setDevicePixelRatio(ratio);
        } else {
            image.setDevicePixelRatio(scale);
        }
        return image;
    }
    QImage image;
    if (auto bytes = ReadAsset(assets, reports, path, AssetKind::Picture)) {
        image = decode(*bytes, path);
        if (image.isNull()) reports.Missing(AssetKind::Picture, path);
    }
    return image;
}

QtBackend::QtBackend(const AssetResolver& assets, IFileReports& reports, const std::vector<std::string>& ahead)
    : assets_(assets), reports_(reports) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) ratio_ = screen->devicePixelRatio();
    if (ahead.empty()) return;
    decodedAhead_.resize(ahead.size());
    ahead_ = std::thread([this, ahead] {
        for (std::size_t i = 0; i < ahead.size(); ++i) {
            QImage image = DecodePicture(assets_, reports_, ahead[i], ratio_);
            decodedAhead_[i] = {ahead[i], std::move(image)};
        }
    });
}

QtBackend::~QtBackend() {
    if (ahead_.joinable()) ahead_.join();
}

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
            const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
            const WindowPoint at = CentredInside({a.x(), a.y(), a.width(), a.height()}, w->width(), w->height());
            w->move(at.x, at.y);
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
    it->second->ReleasePictures();
    // The window may be inside one of its own event handlers.
    it->second.release()->deleteLater();
    windows_.erase(it);
    DropUnusedPictures();
}

QImage QtBackend::Picture(const std::string& path) {
    auto it = pictures_.find(path);
    if (it != pictures_.end()) return it->second;
    if (ahead_.joinable()) {
        ahead_.join();
        for (auto& [aheadPath, image] : decodedAhead_)
            if (!image.isNull()) pictures_.emplace(aheadPath, std::move(image));
        decodedAhead_.clear();
        it = pictures_.find(path);
        if (it != pictures_.end()) return it->second;
    }
    // A missing picture shows nothing; it is reported once and not looked for again.
    return pictures_.emplace(path, DecodePicture(assets_, reports_, path, ratio_)).first->second;
}

QIcon QtBackend::Icon(const std::string& path) {
    auto it = icons_.find(path);
    if (it != icons_.end()) return it->second;
    // Every size the file holds.
    QIcon icon;
    std::optional<std::string> bytes;
    if (!path.empty()) bytes = ReadAsset(assets_, reports_, path, AssetKind::Picture);
    if (bytes)
        for (const QImage& image : ReadImages(*bytes, path, true)) icon.addPixmap(QPixmap::fromImage(image));
    return icons_.emplace(path, icon).first->second;
}

void QtBackend::DropUnusedPictures() {
    constexpr qint64 kKeptBytes = 64 * 1024;
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        const QImage& p = it->second;
        if (!p.isNull() && p.sizeInBytes() > kKeptBytes && p.isDetached())
            it = pictures_.erase(it);
        else
            ++it;
    }
}

void QtBackend::Painted() {
    // The pages of the font files the paints read are let go a second later,
    // at most once a second while the windows paint.
    if (!fontPagesQueued_) {
        fontPagesQueued_ = true;
        QTimer::singleShot(1000, &context_, [this] {
            fontPagesQueued_ = false;
            ReleaseFontPages();
        });
    }
    if (painted_) return;
    painted_ = true;
    // After the painted window has been handed to the window system.
    if (onFirstPaint)
        QMetaObject::invokeMethod(
            &context_, [this] { onFirstPaint(); }, Qt::QueuedConnection);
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
