#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>
#include <memory>

// One item of a lesson: picture, target text in both scripts, the translation
// into the current native language, and the sound. Every field is text.
struct ContentItem {
    QString id;
    QString lesson_id;
    QString cluster_id;
    QString text_target_0;
    QString text_target_1;
    QString nativeCode;  // the native language the translation is in
    QString text_native; // the field "text_" + nativeCode
    QString image_url;
    QString audio_url;

    // Reads a field by its record name ("text_target_0", "text_en", "image_url").
    QString field(const QString& name) const
    {
        if (name == QLatin1String("id")) return id;
        if (name == QLatin1String("lesson_id")) return lesson_id;
        if (name == QLatin1String("cluster_id")) return cluster_id;
        if (name == QLatin1String("text_target_0")) return text_target_0;
        if (name == QLatin1String("text_target_1")) return text_target_1;
        if (name == QLatin1String("image_url")) return image_url;
        if (name == QLatin1String("audio_url")) return audio_url;
        if (!nativeCode.isEmpty() && name == QLatin1String("text_") + nativeCode) return text_native;
        return {};
    }
    // The record as QML reads it: every field under its record name, the
    // translation also as "text_native".
    QVariantMap toVariantMap() const
    {
        return {{QStringLiteral("id"), id},
                {QStringLiteral("lesson_id"), lesson_id},
                {QStringLiteral("cluster_id"), cluster_id},
                {QStringLiteral("text_target_0"), text_target_0},
                {QStringLiteral("text_target_1"), text_target_1},
                {QStringLiteral("text_") + nativeCode, text_native},
                {QStringLiteral("text_native"), text_native},
                {QStringLiteral("image_url"), image_url},
                {QStringLiteral("audio_url"), audio_url}};
    }
    bool operator==(const ContentItem&) const = default;
};

// A list of items held by several owners; a holder keeps the records it took
// even when the content lists are replaced.
using ItemList = std::shared_ptr<const QList<ContentItem>>;

Q_DECLARE_METATYPE(ItemList)
