#pragma once

#include <QString>
#include <stdexcept>

// Raised by an operation that fails; the caller decides. Nothing raised
// crosses the Qt event loop: every entry from Qt runs through contain().
class QuveraError : public std::runtime_error
{
public:
    explicit QuveraError(const QString& what) : std::runtime_error(what.toStdString()) {}
};
