#pragma once
// The one signal of a sounding document that its pages listen to: after a
// processing of the sounding (opening, recompute, the message coded again
// from the Levels page) it says which parts of the run were made anew.
// Pages connect with themselves as the context, so a page that goes first
// is disconnected by Qt.

#include <QObject>

#include "doc/RunChanges.h"

class DocChanges : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void runChanged(RunChanges changes);
};
