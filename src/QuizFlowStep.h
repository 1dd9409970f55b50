#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>
#include <memory>

struct QuizFlowStep {
    int Step = 0;
    int Cluster = 1;
    QString Quiz;
    int TileSize = 6;
    bool Audio = true;
    bool Text = false;
    QString Direction;

    QString eventName() const { return Quiz + QString::number(TileSize) + Direction; }
};

// A flow is shared, never copied: the active flow is the table itself.
using QuizFlow = std::shared_ptr<const QVector<QuizFlowStep>>;

Q_DECLARE_METATYPE(QuizFlow)
