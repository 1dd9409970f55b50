#pragma once

#include <QString>

// What keeps this build from reading a packed course at all, found before any
// window: a course packed with another key, a languages file that is no archive
// though the course's other files read under the key (damaged), or an app id
// whose language has no row in the course's languages file. A file missing, or
// damaged past its first bytes, is left to the content steps, which name the
// file and the step.
namespace CourseCheck {

// Empty when the course can be read; otherwise one line saying why.
QString problem(const QString& appDir, const QString& appId, const QString& keyText);

} // namespace CourseCheck
