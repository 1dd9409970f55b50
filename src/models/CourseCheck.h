#pragma once

#include <QString>

// What keeps this build from reading a packed course at all, found before any
// window: a course packed with another key, or an app id whose language has no
// row in the course's languages file. A file that is missing or damaged is left
// to the content steps, which name the file and the step.
namespace CourseCheck {

// Empty when the course can be read; otherwise one line saying why.
QString problem(const QString& appDir, const QString& appId, const QString& keyText);

} // namespace CourseCheck
