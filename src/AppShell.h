#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <functional>

class QQmlApplicationEngine;

// Wires the production seams and the window size of the desktop stand-in.
class AppShell : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int layoutWidth READ layoutWidth CONSTANT)
    Q_PROPERTY(int layoutHeight READ layoutHeight CONSTANT)
    Q_PROPERTY(int windowWidth READ windowWidth CONSTANT)
    Q_PROPERTY(int windowHeight READ windowHeight CONSTANT)
    Q_PROPERTY(double viewScale READ viewScale CONSTANT)

public:
    static AppShell* create(QQmlEngine*, QJSEngine*);
    static AppShell* instance();

    // Screen size in layout pixels (240 dpi), from the platform's screen facts.
    int layoutWidth() const;
    int layoutHeight() const;
    // The desktop window: the layout scaled to fit the desktop's screen.
    int windowWidth() const;
    int windowHeight() const;
    // Window pixels per stage unit.
    double viewScale() const;

    // Loads the scene: the application object chooses the first view before it exists.
    // The window shows the splash first; once that frame is on screen,
    // beforeStage runs and the stage with the first view is built.
    static bool loadScene(QQmlApplicationEngine& engine, std::function<void()> beforeStage = {});
    // Every engine that loads the module's QML files needs it.
    static void addModuleImportPath(QQmlEngine& engine);

private:
    using QObject::QObject;
    double fitScale() const;
};
