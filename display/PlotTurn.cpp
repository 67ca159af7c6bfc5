#include "display/PlotTurn.h"

double PlotTurn(DisplayMode mode, double focusHeading, double headBearing) {
    switch (mode) {
    case DisplayMode::HeadUp:
        return -headBearing;
    case DisplayMode::HeadingUp:
        return -focusHeading;
    case DisplayMode::NorthUp:
        break;
    }
    return 0.0;
}
