/*
 * Builds SerialLink's chain at construction: port_, then watched_ over it, then link_ over
 * watched_.
 */
#include "link/serial_link.h"

namespace kvt {

SerialLink::SerialLink(QObject* parent)
    : QObject(parent), port_(this), watched_(port_), link_(watched_, this) {}

}  // namespace kvt

#include "moc_serial_link.cpp"
