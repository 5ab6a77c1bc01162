/*
 * Builds colour palettes and writes a QImage as a single-frame GIF through giflib. A Palette
 * collects distinct 24-bit colours, added one at a time or as evenly spaced blends between two
 * colours, and its order becomes the GIF's colour table. WriteGif maps each pixel to its nearest
 * palette entry, caching the result per colour, and streams the rows to giflib. It returns the
 * worst per-pixel colour error, so a caller can refuse pictures the palette cannot represent. A
 * transparent GIF uses one extra table slot placed after the palette colours.
 */
#include "GifWriter.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

namespace qm::assets {

namespace {

int R(std::uint32_t c) { return static_cast<int>((c >> 16) & 0xFF); }
int G(std::uint32_t c) { return static_cast<int>((c >> 8) & 0xFF); }
int B(std::uint32_t c) { return static_cast<int>(c & 0xFF); }

// Interpolates each channel linearly and rounds. For example, t = 0.5 between 0x000000 and
// 0xFF0000 gives lround(127.5) = 128, so the result is 0x800000.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, double t) {
    auto lerp = [t](int x, int y) { return static_cast<std::uint32_t>(std::lround(x + (y - x) * t)); };
    return lerp(R(a), R(b)) << 16 | lerp(G(a), G(b)) << 8 | lerp(B(a), B(b));
}

// Closes the GIF, and with it the file descriptor, when an exception leaves WriteGif early.
// WriteGif clears the pointer before its final close so that close's result can be checked.
struct GifCloser {
    GifFileType* gif;
    ~GifCloser() {
        if (gif) EGifCloseFile(gif, nullptr);
    }
};

}  // namespace

Palette& Palette::Add(std::uint32_t rgb) {
    // The top byte is dropped so 0xFF123456 and 0x123456 count as one colour. A duplicate is
    // ignored, and first-insertion order is kept as the table index order.
    rgb &= 0xFFFFFF;
    if (std::find(colors_.begin(), colors_.end(), rgb) == colors_.end()) colors_.push_back(rgb);
    return *this;
}

Palette& Palette::Ramp(std::uint32_t from, std::uint32_t to, int steps) {
    // Adds steps + 1 colours including both ends. For example, steps = 4 from black to white gives
    // channels 0, 64, 128, 191, 255. Ends already present are dropped by Add.
    for (int i = 0; i <= steps; ++i) Add(Mix(from, to, static_cast<double>(i) / steps));
    return *this;
}

Palette Palette::Of(std::initializer_list<theme::PictureColours> tables) {
    Palette p;
    for (const theme::PictureColours& t : tables) {
        for (std::uint32_t c : t.colours) p.Add(c);
        for (const theme::Blend& b : t.blends) p.Ramp(b.from, b.to, b.steps);
    }
    return p;
}

double WriteGif(const QString& path, const QImage& source, const Palette& palette, bool transparent) {
    const auto& colors = palette.Colors();
    // The transparent slot counts toward the 256-entry limit. For example, 5 colours plus
    // transparency give used = 6, so tableSize is 8 and bits is 3.
    const int used = static_cast<int>(colors.size()) + (transparent ? 1 : 0);
    if (used > 256 || colors.empty()) throw std::runtime_error("palette of " + std::to_string(used) + " colours");
    int tableSize = 2;  // giflib wants a power of two
    while (tableSize < used) tableSize *= 2;
    int bits = 1;
    while ((1 << bits) < tableSize) ++bits;

    // Slots beyond the palette and the transparent index stay black.
    std::vector<GifColorType> table(static_cast<std::size_t>(tableSize), GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < colors.size(); ++i)
        table[i] = GifColorType{static_cast<GifByteType>(R(colors[i])), static_cast<GifByteType>(G(colors[i])),
                                static_cast<GifByteType>(B(colors[i]))};
    // The transparent index is the first slot after the palette colours. The used count above
    // guarantees the table has room for it.
    const int transparentIndex = static_cast<int>(colors.size());

    // ARGB32 lets each scanline be read directly as QRgb words.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    std::unordered_map<std::uint32_t, GifByteType> nearest;
    double worst = 0;
    // The transparency test runs before the cache lookup, and the cache key ignores alpha. An
    // opaque-enough pixel is therefore matched by its colour alone.
    auto indexOf = [&](QRgb px) -> GifByteType {
        if (transparent && qAlpha(px) < 128) return static_cast<GifByteType>(transparentIndex);
        const std::uint32_t rgb = px & 0xFFFFFF;
        if (auto it = nearest.find(rgb); it != nearest.end()) return it->second;
        int best = 0;
        long bestDistance = -1;
        for (std::size_t i = 0; i < colors.size(); ++i) {
            // Weighted so that the eye's sensitivity to green decides ties.
            const long dr = R(rgb) - R(colors[i]), dg = G(rgb) - G(colors[i]), db = B(rgb) - B(colors[i]);
            // This weighted squared distance only chooses the entry. Because the comparison is
            // strict, ties keep the earlier palette colour.
            const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
            if (bestDistance < 0 || d < bestDistance) bestDistance = d, best = static_cast<int>(i);
        }
        const std::uint32_t took = colors[static_cast<std::size_t>(best)];
        const double dr = R(rgb) - R(took), dg = G(rgb) - G(took), db = B(rgb) - B(took);
        // The reported error is the unweighted RMS of the channel differences. For example,
        // differences (12, 0, 0) give sqrt(144 / 3) ≈ 6.93. It is computed only on cache misses,
        // since the same colour always yields the same error.
        worst = std::max(worst, std::sqrt((dr * dr + dg * dg + db * db) / 3.0));
        return nearest[rgb] = static_cast<GifByteType>(best);
    };

    // giflib creates its files readable by their owner alone; a picture of the
    // program folder must be readable by every user, whatever the umask.
    const int fd = ::open(path.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // The open mode is reduced by the umask, so fchmod sets 0644 explicitly.
    if (fd < 0 || ::fchmod(fd, 0644) != 0) {
        if (fd >= 0) ::close(fd);
        throw std::runtime_error("cannot create " + path.toStdString());
    }
    int error = 0;
    // On failure giflib does not own fd, so it is closed by hand below.
    GifCloser file{EGifOpenFileHandle(fd, &error)};  // closes fd from here on
    if (!file.gif) {
        ::close(fd);
        throw std::runtime_error("cannot create " + path.toStdString());
    }
    // Selects GIF89a, which the graphics control extension carrying transparency requires.
    EGifSetGifVersion(file.gif, true);
    ColorMapObject* map = GifMakeMapObject(tableSize, table.data());
    // The background colour index is 0, and the colour resolution matches the table size in bits.
    const int status = EGifPutScreenDesc(file.gif, image.width(), image.height(), bits, 0, map);
    GifFreeMapObject(map);
    if (status != GIF_OK) throw std::runtime_error("cannot write " + path.toStdString());
    if (transparent) {
        // Written before the image descriptor so the transparency applies to this image.
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
        gcb.TransparentColor = transparentIndex;
        GifByteType ext[4];
        EGifGCBToExtension(&gcb, ext);
        if (EGifPutExtension(file.gif, GRAPHICS_EXT_FUNC_CODE, 4, ext) != GIF_OK)
            throw std::runtime_error("cannot write " + path.toStdString());
    }
    // Not interlaced and with no local map, so the global table set above applies.
    if (EGifPutImageDesc(file.gif, 0, 0, image.width(), image.height(), false, nullptr) != GIF_OK)
        throw std::runtime_error("cannot write " + path.toStdString());
    std::vector<GifByteType> line(static_cast<std::size_t>(image.width()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) line[static_cast<std::size_t>(x)] = indexOf(row[x]);
        if (EGifPutLine(file.gif, line.data(), image.width()) != GIF_OK)
            throw std::runtime_error("cannot write " + path.toStdString());
    }
    // Ownership is taken from GifCloser so its destructor does not close the GIF again, and a
    // failed close can still be reported.
    GifFileType* gif = file.gif;
    file.gif = nullptr;
    if (EGifCloseFile(gif, &error) != GIF_OK) throw std::runtime_error("cannot close " + path.toStdString());
    return worst;
}

}  // namespace qm::assets
