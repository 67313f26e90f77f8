#pragma once

#include "generation/RepositoryRow.h"

#include <QVariantMap>

// A repository row held in memory, for the builders that read field rows.
inline RepositoryRow row(const QVariantMap &values)
{
    RepositoryRow r;
    for (auto it = values.begin(); it != values.end(); ++it)
        r.set(it.key(), it.value());
    return r;
}
