#pragma once

#include <QString>

class IScheduler;
class ISound;
class IPlatform;

// Where the application's files live. Tests point these at temporary folders.
struct Directories {
    QString applicationDir; // read-only assets
    QString storageDir;     // private scratch files
    QString dataDir;        // the settings store
    QString documentsDir;   // files the learner may see
};

// The seams of the process: the production forms are installed by main(),
// tests install their fakes. None of them is owned here.
class Runtime
{
public:
    static IScheduler* scheduler();
    static ISound* sound();
    static IPlatform* platform();
    static const Directories& directories();

    static void setScheduler(IScheduler* s);
    static void setSound(ISound* s);
    static void setPlatform(IPlatform* p);
    static void setDirectories(const Directories& d);
};
