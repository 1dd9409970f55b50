/*
 * Builds what a quiz engine runs on: a list of items, a flow of steps and the global Settings.
 * Settings members are static and keep what an earlier test left, so resetEngineSettings has to
 * run before a test sets its own values, as QuizRig does before installing its flow and delay.
 * flowRow makes one step and makeFlow wraps the steps as Settings::activeSequenceArray takes them.
 */
#pragma once

#include "FakeGeneral.h"
#include "Settings.h"
#include "models/ContentLoader.h"

#include <QList>
#include <QString>

// Items for engine tests: lessons 1 and 2, three clusters of `perCluster`
// items each; item ids run 1, 2, 3... in file order, sounds are "tha-<id>.mp3".
inline QList<ContentItem> makeCourseItems(int perCluster = 6)
{
    QList<ContentItem> items;
    int id = 1;
    // The id runs on across clusters and lessons: with 6 per cluster, lesson 1 has ids 1 to 18 and
    // lesson 2 has 19 to 36, its third cluster starting at 31.
    for (int lesson = 1; lesson <= 2; ++lesson)
        for (int cluster = 1; cluster <= 3; ++cluster)
            for (int k = 0; k < perCluster; ++k, ++id) {
                ContentItem item;
                item.id = QString::number(id);
                item.lesson_id = QString::number(lesson);
                item.cluster_id = QString::number(cluster);
                item.text_target_0 = QStringLiteral("t0-%1").arg(id);
                item.text_target_1 = QStringLiteral("t1-%1").arg(id);
                item.nativeCode = QStringLiteral("en");
                item.text_native = QStringLiteral("en-%1").arg(id);
                item.image_url = QStringLiteral("tha-%1.jpg").arg(id);
                item.audio_url = QStringLiteral("tha-%1.mp3").arg(id);
                items.append(item);
            }
    return items;
}

// The Settings members the engines read, back to a known state.
inline void resetEngineSettings()
{
    Settings::setTargetISO(QStringLiteral("tha"));
    Settings::setLessonVersion(QStringLiteral("d01"));
    Settings::isAirApplication = true;
    Settings::isDesktopWeb = false;
    Settings::setIsIOS(false);
    Settings::setIsBB(false);
    Settings::makeScreenshot = false;
    Settings::playAudio = true;
    Settings::setSlowAudio(false);
    Settings::setCurrentLesson(1);
    Settings::setAnswerGroupDelay(0);
    Settings::setSlideshowDelay(2);
    Settings::setActiveSequenceNr(0);
    Settings::activeSequenceArray = QuizFlow();
    Settings::activeSequenceName = QString();
    Settings::errorArray = ItemList();
    Settings::mistakesList = ItemList();
    Settings::setSlideshowArray(ItemList());
    Settings::setTargetScriptType(QStringLiteral("text_target_0"));
    Settings::setTransDirection(QStringLiteral("0"));
    Settings::setNumberCorrectAnswers(0);
    Settings::setNumberWrongAnswers(0);
}

// Step is 1 in every row, so rows made here are ordered by their place in the flow alone.
inline QuizFlowStep flowRow(int cluster, const QString& quiz, int tiles, bool audio, bool text, const QString& direction)
{
    QuizFlowStep s;
    s.Step = 1;
    s.Cluster = cluster;
    s.Quiz = quiz;
    s.TileSize = tiles;
    s.Audio = audio;
    s.Text = text;
    s.Direction = direction;
    return s;
}

// The rows move into a const vector behind a shared pointer, so copies of the flow share them and
// cannot change them.
inline QuizFlow makeFlow(QVector<QuizFlowStep> rows)
{
    return std::make_shared<const QVector<QuizFlowStep>>(std::move(rows));
}
