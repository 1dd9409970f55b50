// Stored settings values as a damaged store hands them back: any type tag and
// any blob. Decoding must refuse or read them, never crash, leak or run away,
// and whatever it reads must survive being written and read again unchanged.
#include "settings/SettingsCodec.h"

#include <QDateTime>
#include <QVariantList>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The tags the store writes; any other byte value makes the tag free text.
const char* const kTags[] = {"bool", "int", "real", "text", "list"};

long g_read[6];

bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.typeId() != b.typeId())
        return false;
    if (a.typeId() == QMetaType::Double)
        return std::isnan(a.toDouble()) ? std::isnan(b.toDouble()) : a.toDouble() == b.toDouble();
    if (a.typeId() == QMetaType::QDateTime)
        return a.toDateTime().toMSecsSinceEpoch() == b.toDateTime().toMSecsSinceEpoch();
    if (a.typeId() == QMetaType::QVariantList) {
        const QVariantList x = a.toList(), y = b.toList();
        if (x.size() != y.size())
            return false;
        for (qsizetype i = 0; i < x.size(); ++i)
            if (!sameValue(x.at(i), y.at(i)))
                return false;
        return true;
    }
    return a == b;
}

void printCounts()
{
    std::fprintf(stderr, "fuzz_settings accepted: bool %ld, int %ld, real %ld, text %ld, list %ld, other tags %ld\n",
                 g_read[0], g_read[1], g_read[2], g_read[3], g_read[4], g_read[5]);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::atexit(printCounts);
    return 0;
}

// The first byte picks a tag the store writes; from 5 up, the tag is the text
// up to the first zero byte, as a damaged row may hold.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const char* rest = reinterpret_cast<const char*>(data) + 1;
    qsizetype left = qsizetype(size - 1);
    QString tag;
    int slot = 5;
    if (data[0] < 5) {
        slot = data[0];
        tag = QString::fromLatin1(kTags[slot]);
    } else {
        qsizetype n = 0;
        while (n < left && rest[n] != 0)
            ++n;
        tag = QString::fromUtf8(rest, n); // the store reads the tag as UTF-8 text up to its end
        rest += qMin(n + 1, left);
        left -= qMin(n + 1, left);
    }
    const std::optional<QVariant> value = SettingsCodec::decode(tag, QByteArray(rest, left));
    if (!value)
        return 0;
    ++g_read[slot];
    QString again;
    const QByteArray blob = SettingsCodec::encode(*value, &again);
    const std::optional<QVariant> back = SettingsCodec::decode(again, blob);
    if (again != tag || !back || !sameValue(*value, *back)) {
        std::fprintf(stderr, "a decoded value did not survive a write and a read\n");
        std::abort();
    }
    return 0;
}
