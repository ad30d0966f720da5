#pragma once
// One wind barb: a staff from the base pointing into the wind, with
// pennants (50 kt), full barbs (10 kt) and half barbs (5 kt), drawn as
// unclipped blue strokes in the strip's unit coordinates.

class WindBarbs;

class WindBarb {
public:
    // x, y: the base (unit coordinates of the strip); speed in m/s;
    // direction in degrees; r the strip's aspect correction.
    WindBarb(WindBarbs& frame, double x, double y, double speed, double direction, double r);
    virtual ~WindBarb();

    void draw();
    // The lowest and highest unit y that the barb's strokes reach: its
    // staff (0.4 long) and, on the side of its barbs, their length (at
    // most 0.1 across the staff).
    void verticalExtent(double& low, double& high) const;

private:
    // The staff's angle (radians), pointing into the wind.
    double staffAngle() const;
    // A stroke of length l at angle phi (radians) from (x, y); returns its end.
    void stroke(double x, double y, double l, double phi, double& ex, double& ey);
    // Barbs of length l while more than knots remain of v, each drawn out
    // and back and followed by a step of 0.05 from (cx, cy) towards the base.
    void barbs(double& cx, double& cy, double angle, double& v, double knots, double l);
    // The end of a stroke without drawing it.
    void endOf(double x, double y, double l, double phi, double& ex, double& ey) const;

    WindBarbs& frame_;  // not owned
    double x_, y_;
    double speed_;
    double direction_;
    double r_;
};
