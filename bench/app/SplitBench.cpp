// The split data of the whole character set on the generated program folder:
// drawing one character's split as the notebook does (laid out, then painted
// by the Qt back end at 2×). Reading lib/splits.txt is measured in qm_core_bench.
//   QT_QPA_PLATFORM=offscreen build/release/bench/app/app_bench --benchmark_filter=Split
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <filesystem>

#include "core/Radicals.h"
#include "core/Splits.h"
#include "frame/SplitDiagram.h"
#include "platform/qt/QtBackend.h"

using namespace qm;

namespace {

const std::filesystem::path kSplitFile = std::filesystem::path(QM_DIR) / "lib" / "splits.txt";

// One diagram of the notebook's size a round, the characters taken in turn.
void BM_SplitDiagramQt(benchmark::State& state) {
    const auto library = SplitLibrary::Load(kSplitFile);
    if (!library) {
        state.SkipWithError("no lib/splits.txt");
        return;
    }
    std::vector<const CharacterSplit*> splits;
    for (char32_t c : std::u32string(U"凹卷应赢曹国这想端常最谢都明好"))
        if (const CharacterSplit* s = library->Find(c)) splits.push_back(s);
    const double dpr = static_cast<double>(state.range(0));
    QImage image(static_cast<int>(166 * dpr), static_cast<int>(50 * dpr), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    std::size_t i = 0;
    for (auto _ : state) {
        const CharacterSplit& s = *splits[i++ % splits.size()];
        image.fill(Qt::transparent);
        QPainter painter(&image);
        PaintSketch(painter, *SplitDiagram(s, BuiltInRadicals(), 166, 50), QPointF(0, 0));
    }
    state.counters["characters"] = static_cast<double>(splits.size());
}
BENCHMARK(BM_SplitDiagramQt)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
