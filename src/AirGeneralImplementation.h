#pragma once

#include "IGeneral.h"

class AirGeneralImplementation : public IGeneral
{
public:
    void exitAirApplication() override;
    QString getApplicationParameters() override;
    QString getApplicationParametersLessonsType() override;
    void loadSixPack() override;
    void loadSixPackSlideShow() override {}
    void decrSoundAsset(const QString& soundPath) override;
    QString getAudioPath(const QString& soundFileName) override;
    void deleteSoundItem() override;
    void sendTracker(const QString&) override {}
    void addTitle(QObject*, const QString&) override {}
    void addActionbar(QObject*, bool, bool, bool, bool, bool, bool) override {}
    void addButton(QObject*, const QString&) override {}
    void addTrainingButton(QObject*, const QString&) override {}
    void decFile(const QString& fileInput, const QString& fileOutput) override;
    void unzip_file(const QString& filename) override;
    void deleteZipFile(const QString& fileName) override;
};
