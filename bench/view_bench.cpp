// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's image view painting a full screen of rows of a 24C512
// image, with edited and differing bytes among them, at the top and deep
// inside the image.

#include "app/hex_view.h"
#include "programmer/image_model.h"
#include "programmer/memory_image.h"
#include "state/programmer_state.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <vector>

namespace {

void PaintFullScreen(benchmark::State& state) {
    AllocateEepBuffer();
    std::vector<std::uint8_t> bytes(kImageSize);
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        bytes[n] = static_cast<std::uint8_t>(n * 31 + 7);
    }
    StoreInImage(bytes);
    programmerState.eepPages = 1;
    programmerState.largeTypePages = 256;
    programmerState.eepCount = kImageSize - 4096; // the last rows not loaded
    ImageModel model(programmerState);
    for (int a = 0; a < kImageSize; a += 97) {
        model.SetByte(a, 0);
    }
    std::vector<std::uint8_t> other = CopyFromImage(kImageSize);
    for (std::size_t a = 0; a < other.size(); a += 53) {
        other[a] ^= 1;
    }
    model.Compare(kImageSize, other);
    HexView view(model);
    view.resize(1280, 1024); // a whole screen
    view.show();
    QApplication::processEvents();
    view.verticalScrollBar()->setValue(static_cast<int>(state.range(0)));
    QImage target(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for ([[maybe_unused]] auto _ : state) {
        view.viewport()->render(&target);
    }
    state.counters["rows"] = view.VisibleRows();
}

} // namespace

BENCHMARK(PaintFullScreen)->Arg(0)->Arg(4000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
