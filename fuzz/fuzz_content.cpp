// Content files as the package holds them, damaged in every way the fuzzer
// finds: deciphering, unpacking and decoding must reject or read them, never
// crash, leak or run away.
#include "FuzzInput.h"
#include "platform/QuveraError.h"
#include "models/ContentParser.h"
#include "platform/AssetCipher.h"
#include "platform/ZipArchive.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Small enough to keep runs fast; far above any content file of the tests.
constexpr qint64 entryLimit = 4 * 1024 * 1024;

// Inputs each parser read to its end, and those of them that gave rows: a run
// that never reaches a parser's success path tests only its error paths.
long g_accepted[4], g_withRows[4];

void printCounts()
{
    static const char* const names[] = {"languages", "lessons", "items", "grammar"};
    std::fprintf(stderr, "fuzz_content accepted:");
    for (int k = 0; k < 4; ++k)
        std::fprintf(stderr, " %s %ld (%ld with rows)%s", names[k], g_accepted[k], g_withRows[k], k < 3 ? "," : "\n");
}

void decodeAs(int kind, const QByteArray& xml)
{
    try {
        qsizetype rows = 0;
        switch (kind) {
        case 0:
            rows = ContentParser::parseLanguages(xml).size();
            break;
        case 1: {
            const auto lessons = ContentParser::parseLessons(xml);
            if (!lessons.isEmpty())
                ContentParser::wholeNumber(lessons.first().lesson_sorting);
            rows = lessons.size();
            break;
        }
        case 2: {
            ContentParser::ItemContext c;
            c.target = QStringLiteral("tha");
            c.nativeCode = QStringLiteral("en");
            c.nativeColumn = QStringLiteral("eng");
            c.havePhonetics = true;
            c.westPics = true;
            c.languageTarget = QStringLiteral("LT");
            c.countryNative = QStringLiteral("@COUNTRY@@COUNTRY@");
            rows = ContentParser::parseItems(xml, c).size();
            break;
        }
        default:
            rows = ContentParser::parseGrammar(xml).size();
            break;
        }
        ++g_accepted[kind];
        if (rows > 0)
            ++g_withRows[kind];
    } catch (const QuveraError&) {
    }
}

void unzipAndDecode(const QByteArray& archiveBytes)
{
    try {
        const auto archive = ZipArchive::openBuffer(archiveBytes);
        const auto entries = archive->entries();
        for (int i = 0; i < entries.size(); ++i) {
            const int kind = int(FuzzInput::entryNames().indexOf(entries.at(i).name));
            if (entries.at(i).isDirectory || kind < 0)
                continue;
            try {
                decodeAs(kind, archive->read(i, entryLimit));
            } catch (const QuveraError&) {
            }
        }
    } catch (const QuveraError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::atexit(printCounts);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    switch (data[0] % 3) {
    case FuzzInput::Enciphered: {
        static const QByteArray key = AssetCipher::keyFromText(AssetCipher::buildKeyText());
        AssetCipher::applyInPlace(key, bytes);
        unzipAndDecode(bytes);
        break;
    }
    case FuzzInput::Archive:
        unzipAndDecode(bytes);
        break;
    default:
        for (int kind = 0; kind < 4; ++kind)
            decodeAs(kind, bytes);
        break;
    }
    return 0;
}
