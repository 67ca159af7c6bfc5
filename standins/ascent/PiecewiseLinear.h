// A function given by points, straight between them and flat beyond its
// ends, as the host's Shuttle states its programmes (a level or a pitch
// against the time since lift-off).
#pragma once

struct TablePoint {
    double x, y;
};

// The value at x of the table's count points, x ascending.
template <int count>
double PiecewiseLinear(const TablePoint (&table)[count], double x) {
    if (!(x > table[0].x)) return table[0].y;
    for (int i = 1; i < count; ++i) {
        if (x <= table[i].x) {
            const TablePoint& a = table[i - 1];
            const TablePoint& b = table[i];
            return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        }
    }
    return table[count - 1].y;
}
