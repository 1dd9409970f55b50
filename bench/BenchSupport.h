#pragma once

#include "ToneMp3.h"
#include "platform/Runtime.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

// Folders of a benchmark run, made under root and installed.
inline Directories installBenchDirectories(const QTemporaryDir& root)
{
    Directories dirs{root.filePath("app"), root.filePath("storage"), root.filePath("data"), root.filePath("docs")};
    for (const QString& d : {dirs.applicationDir, dirs.storageDir, dirs.dataDir, dirs.documentsDir})
        QDir().mkpath(d);
    Runtime::setDirectories(dirs);
    return dirs;
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline double maximum(const std::vector<double>& v)
{
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}
