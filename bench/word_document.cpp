// A long document in the word processor: what the add-in does to it on every load, save and compile
// must grow with the document, not with its square: reading every section's page setup as JSON,
// reading paragraph after paragraph, appending parts after section breaks, touching every picture
// (as a load does to redraw them), and the statistics.
#include "host/word/WordHelperU.h"
#include "platform/word/Application.h"
#include "platform/word/BuiltInDocumentProperties.h"
#include "platform/word/Documents.h"
#include "platform/word/InlineShapes.h"
#include "platform/word/Paragraphs.h"
#include "platform/word/Range.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// `paragraphs` paragraphs of about 80 characters each.
QString Story(int paragraphs)
{
    QString text;
    for (int i = 0; i < paragraphs; ++i)
        text += QStringLiteral("Paragraph %1 holds some words of a long story that goes on, as stories do.\r").arg(i);
    return text;
}

void AppendPart(word::Document& doc, int paragraphs)
{
    word::Range end = doc.content();
    end.collapse(word::CollapseEnd);
    end.insertBreak(word::SectionBreakNextPage);
    end.insertAfter(Story(paragraphs));
}

// Arguments: sections, paragraphs each.
word::DocumentPtr Sectioned(word::Application& app, int sections, int paragraphs)
{
    word::DocumentPtr doc = app.documents().add(false);
    doc->content().setText(Story(paragraphs));
    for (int i = 1; i < sections; ++i)
        AppendPart(*doc, paragraphs);
    return doc;
}

void BM_SectionsToJson(benchmark::State& state)
{
    word::Application app;
    const word::DocumentPtr doc = Sectioned(app, int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        nlohmann::ordered_json sections;
        TWordHelper::SectionsToJson(doc, sections);
        benchmark::DoNotOptimize(sections);
    }
}
BENCHMARK(BM_SectionsToJson)
    ->ArgNames({"sections", "paragraphs"})
    ->Args({50, 20})
    ->Args({200, 20})
    ->Args({800, 20})
    ->Unit(benchmark::kMillisecond);

void BM_EveryParagraphText(benchmark::State& state)
{
    word::Application app;
    const word::DocumentPtr doc = Sectioned(app, 1, int(state.range(0)));
    for (auto _ : state) {
        word::Paragraphs paragraphs = doc->paragraphs();
        const int count = paragraphs.count();
        for (int i = 1; i <= count; ++i)
            benchmark::DoNotOptimize(paragraphs.item(i).range().text());
    }
}
BENCHMARK(BM_EveryParagraphText)
    ->ArgName("paragraphs")
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond);

// What a compile does per document: a section break at the end, then the document's text.
void BM_PartsAfterSectionBreaks(benchmark::State& state)
{
    for (auto _ : state) {
        word::Application app;
        const word::DocumentPtr doc = app.documents().add(false);
        for (int i = 0; i < state.range(0); ++i)
            AppendPart(*doc, 20);
    }
}
BENCHMARK(BM_PartsAfterSectionBreaks)->ArgName("parts")->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

// Arguments: paragraphs, pictures spread over them.
void BM_EveryPictureHeight(benchmark::State& state)
{
    QTemporaryDir dir;
    QImage(16, 8, QImage::Format_RGB32).save(dir.filePath("p.png"));
    word::Application app;
    const word::DocumentPtr doc = Sectioned(app, 1, int(state.range(0)));
    const int step = int(state.range(0) / state.range(1));
    for (int i = int(state.range(1)); i >= 1; --i)
        doc->inlineShapes().addPicture(dir.filePath("p.png"), doc->paragraphs().item(i * step).range());
    for (auto _ : state) {
        word::InlineShapes shapes = doc->inlineShapes();
        const int count = shapes.count();
        for (int i = 1; i <= count; ++i) {
            word::InlineShape shape = shapes.item(i);
            shape.setHeight(shape.height());
        }
    }
}
BENCHMARK(BM_EveryPictureHeight)
    ->ArgNames({"paragraphs", "pictures"})
    ->Args({4000, 25})
    ->Args({16000, 100})
    ->Unit(benchmark::kMillisecond);

QVariant PageCount(const word::DocumentPtr& doc)
{
    return doc->builtInDocumentProperties().item(word::PropertyPages).value();
}

// The first count lays the whole text out for the statistics' pages and lines; see BM_Statistics
// for the counts after each edit.
void BM_FirstStatistics(benchmark::State& state)
{
    word::Application app;
    for (auto _ : state) {
        state.PauseTiming();
        const word::DocumentPtr doc = Sectioned(app, 1, int(state.range(0)));
        state.ResumeTiming();
        benchmark::DoNotOptimize(PageCount(doc));
        state.PauseTiming();
        doc->close(word::DoNotSaveChanges);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstStatistics)->ArgName("paragraphs")->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

// An edit, then the counts: the edit keeps the layout of the first count up to date.
void BM_Statistics(benchmark::State& state)
{
    word::Application app;
    const word::DocumentPtr doc = Sectioned(app, 1, int(state.range(0)));
    PageCount(doc);
    for (auto _ : state) {
        doc->content().insertAfter(QStringLiteral("x"));  // statistics are kept until the text changes
        benchmark::DoNotOptimize(PageCount(doc));
    }
}
BENCHMARK(BM_Statistics)->ArgName("paragraphs")->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);  // laying out text for pages and lines needs fonts
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
