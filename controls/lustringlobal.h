/*
 * Exports the marked symbols while the library itself is built and imports them in code that uses
 * it.
 */
#pragma once

#include <QtGlobal>

#if defined(LUSTRIN_LIBRARY)
#  define LUSTRIN_EXPORT Q_DECL_EXPORT
#else
#  define LUSTRIN_EXPORT Q_DECL_IMPORT
#endif
