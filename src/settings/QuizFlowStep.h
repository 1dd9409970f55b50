#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

// One row of a quiz flow. Field names match the flow tables so that code
// reading a row looks like the tables themselves.
struct QuizFlowStep
{
    int Step = 0;        // number within its flow; nothing relies on it being unique
    int Cluster = 0;     // 1..3, the cluster of the current lesson
    QString Quiz;        // "PP", "TR" (and "SS", "EXP" in the training flow)
    int TileSize = 0;    // number of answers offered: 3, 4 or 6
    bool Audio = false;  // play the question's recording
    bool Text = false;   // show the question's text
    QString Direction;   // "0" for pictures, "←" target to native, "→" native to target

    // Name of the quiz state event of this step, e.g. "PP60" or "TR4←".
    QString eventName() const { return Quiz + QString::number(TileSize) + Direction; }

    friend bool operator==(const QuizFlowStep &, const QuizFlowStep &) = default;
};

// A flow is shared, never copied: whoever holds the active flow holds the
// table itself, so `flow == ReferenceTables::PPQuizFlow()` tells which one
// runs. An empty pointer means "no flow".
using QuizFlow = std::shared_ptr<const QList<QuizFlowStep>>;

Q_DECLARE_METATYPE(QuizFlowStep)
Q_DECLARE_METATYPE(QuizFlow)
