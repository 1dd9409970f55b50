#pragma once

#include <QMetaType>
#include <QVariantList>
#include <memory>

// A list whose identity matters: changing an entry in place announces nothing,
// assigning another list object does.
using SharedList = std::shared_ptr<QVariantList>;
Q_DECLARE_METATYPE(SharedList)
