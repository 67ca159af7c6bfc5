/*
 * Gives the turn that brings the mode's top bearing to zero, which the rose draws straight up.
 */
#include "display/PlotTurn.h"

double PlotTurn(DisplayMode mode, double focusHeading, double headBearing) {
    switch (DisplayModeTop(mode)) {
    case PlotTop::HeadBearing:
        return -headBearing;
    case PlotTop::Heading:
        return -focusHeading;
    case PlotTop::North:
        break;
    }
    return 0.0;
}
