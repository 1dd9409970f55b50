/*
 * Turns a setting into a tag and a big-endian QDataStream blob, and back. The two functions mirror
 * each other: the tag is not inside the blob, so decode relies on the caller to hand back both,
 * and a change to the layout of one branch needs the same change in the other. Both pin the same
 * stream version, so the bytes do not shift with the Qt release in use.
 */
#include "settings/SettingsCodec.h"

#include "settings/SharedList.h"

#include <QDataStream>
#include <QDateTime>
#include <QIODevice>

namespace SettingsCodec {

namespace {

bool isNumberType(int t)
{
    return t == QMetaType::Double || t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Float
        || t == QMetaType::UInt || t == QMetaType::ULongLong;
}

} // namespace

QByteArray encode(const QVariant& value, QString* typeTag)
{
    QByteArray blob;
    QDataStream out(&blob, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    const int t = value.typeId();
    // The order matters: Int also passes isNumberType, so its own branch must come first to keep
    // the "int" tag. The other number types come back as double, exact for integers only up to
    // 2^53.
    if (t == QMetaType::Bool) {
        *typeTag = QStringLiteral("bool");
        out << value.toBool();
    } else if (t == QMetaType::Int) {
        *typeTag = QStringLiteral("int");
        out << qint32(value.toInt());
    } else if (isNumberType(t)) {
        *typeTag = QStringLiteral("real");
        out << value.toDouble();
    } else if (t == QMetaType::QString) {
        *typeTag = QStringLiteral("text");
        out << value.toString();
    } else {
        // Lists: each entry a real (NaN kept) or a date-time (instant kept, as UTC milliseconds).
        QVariantList list;
        // A null SharedList is stored as an empty list, as is a value that toList cannot convert.
        if (value.metaType() == QMetaType::fromType<SharedList>()) {
            const SharedList p = value.value<SharedList>();
            list = p ? *p : QVariantList();
        } else {
            list = value.toList();
        }
        *typeTag = QStringLiteral("list");
        // Count first, then nine bytes an entry: three entries take 4 + 3 * 9 = 31 bytes.
        out << qint32(list.size());
        for (const QVariant& e : list) {
            if (e.typeId() == QMetaType::QDateTime) {
                out << quint8(1) << qint64(e.toDateTime().toMSecsSinceEpoch());
            } else {
                out << quint8(0) << e.toDouble();
            }
        }
    }
    return blob;
}

std::optional<QVariant> decode(const QString& typeTag, const QByteArray& blob)
{
    QDataStream in(blob);
    in.setVersion(QDataStream::Qt_6_4);
    QVariant result;
    if (typeTag == QLatin1String("bool")) {
        bool b = false;
        in >> b;
        result = b;
    } else if (typeTag == QLatin1String("int")) {
        qint32 i = 0;
        in >> i;
        result = int(i);
    } else if (typeTag == QLatin1String("real")) {
        double d = 0;
        in >> d;
        result = d;
    } else if (typeTag == QLatin1String("text")) {
        QString s;
        in >> s;
        result = s;
    } else if (typeTag == QLatin1String("list")) {
        qint32 n = 0;
        in >> n;
        // Checked before reserve, so a damaged count cannot ask for a huge allocation.
        if (n < 0 || n > maxListSize)
            return std::nullopt;
        QVariantList list;
        list.reserve(n);
        for (qint32 i = 0; i < n && in.status() == QDataStream::Ok; ++i) {
            quint8 kind = 0;
            in >> kind;
            if (kind == 1) {
                qint64 ms = 0;
                in >> ms;
                // The instant returns in local time; the original time zone is not stored.
                list.append(QDateTime::fromMSecsSinceEpoch(ms));
            } else if (kind == 0) {
                double d = 0;
                in >> d;
                list.append(d);
            } else {
                return std::nullopt;
            }
        }
        result = list;
    } else {
        return std::nullopt;
    }
    // A four-byte "int" blob tagged "bool" leaves three bytes unread and is refused here.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return std::nullopt;
    return result;
}

} // namespace SettingsCodec
