#include "platform/qt/GifReader.h"

#include <gif_lib.h>

#include <QColor>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace qm {

namespace {

struct Source {
    std::string_view bytes;
    std::size_t at = 0;
};

int ReadBytes(GifFileType* gif, GifByteType* into, int wanted) {
    auto* source = static_cast<Source*>(gif->UserData);
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(wanted, 0)),
                                                source->bytes.size() - source->at);
    std::memcpy(into, source->bytes.data() + source->at, n);
    source->at += n;
    return static_cast<int>(n);
}

struct CloseGif {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// Every index a pixel can hold gets a colour, so that a file whose pixels
// point past its colour table still draws (black there).
QList<QRgb> ColourTable(const ColorMapObject* map, int transparent) {
    QList<QRgb> table(256, QColor(Qt::black).rgb());
    if (map)
        for (int i = 0; i < std::min(map->ColorCount, 256); ++i)
            table[i] = qRgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
    if (transparent >= 0 && transparent < 256) table[transparent] = QColor(Qt::transparent).rgba();
    return table;
}

// Reads the image's rows into the canvas, clipped to it, in the file's row order.
bool ReadRows(GifFileType* gif, QImage& canvas) {
    const GifImageDesc& d = gif->Image;
    if (d.Width <= 0 || d.Height <= 0) return false;
    std::vector<GifPixelType> row(static_cast<std::size_t>(d.Width));
    const auto put = [&](int y) {
        const int canvasY = d.Top + y;
        if (canvasY < 0 || canvasY >= canvas.height()) return;
        const int from = std::max(0, -d.Left);
        const int to = std::min(d.Width, canvas.width() - d.Left);
        if (to > from) std::memcpy(canvas.scanLine(canvasY) + d.Left + from, row.data() + from, to - from);
    };
    if (d.Interlace) {
        static constexpr int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = kStart[pass]; y < d.Height; y += kStep[pass]) {
                if (DGifGetLine(gif, row.data(), d.Width) != GIF_OK) return false;
                put(y);
            }
    } else {
        for (int y = 0; y < d.Height; ++y) {
            if (DGifGetLine(gif, row.data(), d.Width) != GIF_OK) return false;
            put(y);
        }
    }
    return true;
}

}  // namespace

QImage ReadGif(std::string_view bytes) {
    Source source{bytes};
    int error = 0;
    std::unique_ptr<GifFileType, CloseGif> gif(DGifOpen(&source, ReadBytes, &error));
    if (!gif || gif->SWidth <= 0 || gif->SHeight <= 0) return {};
    int transparent = -1;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) != GIF_OK) return {};
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) != GIF_OK) return {};
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
                GraphicsControlBlock control;
                if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
                    transparent = control.TransparentColor;
            }
            while (block)
                if (DGifGetExtensionNext(gif.get(), &block) != GIF_OK) return {};
        } else if (type == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif.get()) != GIF_OK) return {};
            QImage canvas(gif->SWidth, gif->SHeight, QImage::Format_Indexed8);
            if (canvas.isNull()) return {};
            // Outside the image: transparent where the file has a transparent colour, else its background.
            canvas.fill(static_cast<uint>(transparent >= 0 ? transparent : gif->SBackGroundColor));
            const ColorMapObject* map = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;
            canvas.setColorTable(ColourTable(map, transparent));
            if (!ReadRows(gif.get(), canvas)) return {};
            return canvas;
        } else {
            // The file ends before any image.
            return {};
        }
    }
}

}  // namespace qm
