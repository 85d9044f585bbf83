// The text-over-image library's hot paths beside their peers in one run: the picture filters at
// 1080 x 1080 and 4000 x 3000 beside Pillow's Gaussian blur of the same picture (timed inside
// Python, its start-up left out), the same filters on the editor's screen-sized preview, and
// the headless compositor beside the floor of decoding and encoding the same picture without
// text. Meaningful only in a build without sanitizers.
#include "imprint/compositor/IMRHeadlessCompositor.h"
#include "imprint/config/IMRImage.h"
#include "imprint/editor/IMRCustomizeViewController.h"
#include "imprint/picture/PictureEncoder.h"
#include "imprint/picture/PictureFile.h"
#include "imprint/picture/PictureFilters.h"

#include "common/io/FileReplacer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

platform::Image pattern(int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
            rgba[i] = static_cast<std::uint8_t>(x * 255 / width);
            rgba[i + 1] = static_cast<std::uint8_t>(y * 255 / height);
            rgba[i + 2] = static_cast<std::uint8_t>((x * 7 + y * 13) % 256);
            rgba[i + 3] = 255;
        }
    }
    return platform::Image(width, height, std::move(rgba));
}

std::filesystem::path scratchFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("imprint-bench-" + std::to_string(getpid()) + "-" + name);
}

std::filesystem::path pictureFile(int width, int height) {
    const auto file = scratchFile(std::to_string(width) + "x" + std::to_string(height) + ".png");
    if (!std::filesystem::exists(file)) {
        const auto bytes = imprint::PictureEncoder::png(pattern(width, height));
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    }
    return file;
}

void ColourControls(benchmark::State& state) {
    const auto picture = pattern(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(imprint::PictureFilters::colourControls(picture, {0.1, 1.2, 1.5}));
    }
}
BENCHMARK(ColourControls)->Args({1080, 1080})->Args({4000, 3000})->Unit(benchmark::kMillisecond);

void Blur(benchmark::State& state) {
    const auto picture = pattern(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) benchmark::DoNotOptimize(imprint::PictureFilters::blur(picture, 8));
}
BENCHMARK(Blur)->Args({1080, 1080})->Args({4000, 3000})->Unit(benchmark::kMillisecond);

// What a slider's change costs in the editor once it rests: the same filters on the screen-sized
// preview (covering the 360-point composite) of the picture, the blur scaled with it; the whole
// picture is filtered only for the snapshot.
void PreviewFilters(benchmark::State& state) {
    const auto picture = std::make_shared<platform::Image>(pattern(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    const auto preview = imprint::IMRCustomizeViewController::previewOf(picture, 360);
    const double scale = double(preview->width()) / picture->width();
    for (auto _ : state) {
        benchmark::DoNotOptimize(imprint::PictureFilters::blur(imprint::PictureFilters::colourControls(*preview, {0.1, 1.2, 1.5}), 8 * scale));
    }
}
BENCHMARK(PreviewFilters)->Args({1080, 1080})->Args({4000, 3000})->Unit(benchmark::kMillisecond);

// Pillow's GaussianBlur(8) of the same picture, the time measured by Python around the filter.
void PillowBlur(benchmark::State& state) {
    const auto file = pictureFile(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const std::string command =
        "/usr/bin/python3 -c \"import sys, time; from PIL import Image, ImageFilter; "
        "p = Image.open(sys.argv[1]).convert('RGBA'); p.load(); t = time.perf_counter(); "
        "p.filter(ImageFilter.GaussianBlur(8)); print(time.perf_counter() - t)\" '" + file.string() + "'";
    for (auto _ : state) {
        FILE* pipe = popen(command.c_str(), "r");
        double seconds = -1;
        if (pipe && std::fscanf(pipe, "%lf", &seconds) != 1) seconds = -1;
        if (pipe) pclose(pipe);
        if (seconds < 0) {
            state.SkipWithError("python3-pil is not installed");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(PillowBlur)->Args({1080, 1080})->Args({4000, 3000})->UseManualTime()->Unit(benchmark::kMillisecond);

imprint::CompositionInput compositionOf(const std::filesystem::path& picture) {
    imprint::CompositionInput input;
    input.pictureAddress = imprint::IMRImage::fromFile(picture.string()).imageURL();
    input.text = u"For God so loved the world, that he gave his one and only Son, that whoever believes in him "
                 u"should not perish, but have eternal life.";
    input.reference = u"John 3:16";
    input.fontFamily = u"DejaVu Sans";
    return input;
}

void Compositor(benchmark::State& state) {
    const auto input = compositionOf(pictureFile(1080, 1080));
    const auto out = scratchFile("composed.jpg");
    for (auto _ : state) imprint::IMRHeadlessCompositor::generateImage(input, out);
}
BENCHMARK(Compositor)->Unit(benchmark::kMillisecond);

// The floor: the same picture decoded, encoded at the same quality and written the same way (in
// one step, flushed), without text.
void CompositorFloor(benchmark::State& state) {
    const auto picture = pictureFile(1080, 1080);
    const auto out = scratchFile("floor.jpg");
    for (auto _ : state) {
        auto read = imprint::PictureFile::read(picture);
        const auto bytes = imprint::PictureEncoder::jpeg(*std::get<0>(read), 0.9);
        std::string error;
        common::FileReplacer::replace(out.string(), bytes->data(), bytes->size(), error);
    }
}
BENCHMARK(CompositorFloor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
