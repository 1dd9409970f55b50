#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

// The store's type-keeping encoding of one value: a type tag and a blob.
// Pure, so that what a damaged store hands back can be fuzzed without a database.
namespace SettingsCodec {

constexpr int maxListSize = 100000;

QByteArray encode(const QVariant& value, QString* typeTag);
// Nothing for an unknown tag, a short or overlong blob or a list beyond maxListSize.
std::optional<QVariant> decode(const QString& typeTag, const QByteArray& blob);

} // namespace SettingsCodec
