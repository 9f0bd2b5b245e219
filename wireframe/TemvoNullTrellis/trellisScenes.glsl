// The six lattices of TemvoNullTrellis and their dispatcher. Each scene takes the point p, the
// spacing sp, the member radius rad, the smooth-blend radius sm and the animation time t, and
// repeats with period sp (or a multiple of it) along every axis it repeats on.
// mapScene(p, mode, sp, rad, sm, t): modes 0 to 5 in the order of "Lattice Mode"; any other mode
// gives MAX_DIST, which the march never hits.
#define MAX_DIST 25.0
#include "constants.glsl"
#include "sdf/sdSphere.glsl"
#include "sdf/sdBox.glsl"
#include "sdf/sdCylinder.glsl"
#include "sdf/sdCylInf.glsl"
#include "sdf/opBoolean.glsl"
#include "sdf/opSmooth.glsl"
#include "sdf/rotXYZ.glsl"
#include "sdf/rep.glsl"

// A prism along y of half-height h.y over a regular hexagon in the xz plane with apothem h.x, two
// of its sides parallel to the x axis and two corners on it.
float sdHexPrism(vec3 p, vec2 h) {
  vec3 q = abs(p);
  float d1 = q.y - h.y;
  float d2 = max(q.x * 0.866025 + q.z * 0.5, q.z) - h.x;
  return max(d1, d2);
}

// Struts of radius r along the three axes through the cell centre q, blended by sm.
float axisStruts(vec3 q, float r, float sm) {
  return opSmoothUnion(opSmoothUnion(sdCylInfX(q, r), sdCylInfY(q, r), sm), sdCylInfZ(q, r), sm);
}

// "Cubic": struts along the axes with a ball at each joint; the radius breathes.
float mapCubicLattice(vec3 p, float sp, float rad, float sm, float t) {
  float r = rad * (1.0 + 0.25 * sin(t * 0.8));
  vec3 q = rep(p, sp);
  float d = axisStruts(q, r, sm);
  return opSmoothUnion(d, sdSphere(q, r * 1.8), sm * 1.5);
}

// "Diamond": two cubic lattices, the second offset by half a cell, in space turned by 45 degrees
// about z and then about x.
float mapDiamondLattice(vec3 p, float sp, float rad, float sm, float t) {
  float r = rad * 0.6 * (1.0 + 0.2 * sin(t * 1.1));
  vec3 rp = rotX(PI * 0.25) * rotZ(PI * 0.25) * p;
  vec3 q1 = rep(rp, sp);
  vec3 q2 = rep(rp + sp * 0.5, sp);
  float d = opSmoothUnion(axisStruts(q1, r, sm), axisStruts(q2, r * 0.8, sm), sm * 0.5);
  d = opSmoothUnion(d, sdSphere(q1, r * 1.5), sm);
  return opSmoothUnion(d, sdSphere(q2, r * 1.2), sm);
}

// "Honeycomb": layers of hexagonal wall rings, open at top and bottom, odd layers shifted by half
// a cell, each cell with a breathing bore. The hexagons tile the xz plane on their own lattice:
// a rectangular cell of (1.732 sp, sp) holding two centres, its corner and its middle.
float mapHoneycomb(vec3 p, float sp, float rad, float sm, float t) {
  float wall = rad * 1.2;
  float hexR = sp * 0.5;
  vec2 c = vec2(sp * 1.732050808, sp);
  float layerH = sp * 0.8;
  // A layer height of 0 (a spacing of 0) puts every point in layer 0 instead of dividing by it.
  float k = layerH != 0.0 ? floor(p.y / layerH + 0.5) : 0.0;
  vec3 lp = p;
  lp.y = rep(p.y, layerH);
  lp.x += mod(k, 2.0) * sp * 0.5;
  vec2 qA = rep(lp.xz, c);
  vec2 qB = rep(lp.xz - c * 0.5, c);
  vec2 q = length(qA) < length(qB) ? qA : qB;
  vec3 P = vec3(q.x, lp.y, q.y);
  float cell = opSubtract(sdHexPrism(P, vec2(hexR - wall, layerH * 0.5 + 0.01)),
                          sdHexPrism(P, vec2(hexR, layerH * 0.5)));
  float bore = (hexR - wall) * 0.5 * (1.0 + 0.3 * sin(t * 0.6 + k));
  return opSmoothSubtract(sdCylinder(P, bore, layerH), cell, sm * 0.3);
}

// "Voronoi": cell walls approximated by folds of the cell, with walls on the axis planes and a
// breathing spherical window at each cell centre.
float mapVoronoi(vec3 p, float sp, float rad, float sm, float t) {
  vec3 q = rep(p, sp);
  float wall = rad * (1.0 + 0.5 * sin(t * 0.5));
  vec3 f = abs(q);
  float boundary = min(min((f.x + f.y) * 0.7071, (f.y + f.z) * 0.7071),
                       min((f.x + f.z) * 0.7071, (f.x + f.y + f.z) * 0.5774));
  float walls = abs(boundary - sp * 0.25) - wall;
  float axisWalls = min(abs(q.x), min(abs(q.y), abs(q.z))) - wall * 0.5;
  float d = opSmoothUnion(walls, axisWalls, sm);
  return opSmoothSubtract(sdSphere(q, sp * 0.2 * (1.0 + 0.3 * sin(t * 0.7))), d, sm * 0.5);
}

// "Woven": one layer about the plane y = 0 of strands along x and along z, each repeated across
// and waving over and under the others.
float mapWoven(vec3 p, float sp, float rad, float sm, float t) {
  float r = rad * (1.0 + 0.15 * sin(t * 1.3));
  float amplitude = sp * 0.3;
  // The waves' phase p / sp x PI; with a spacing of 0 the amplitude is 0 and the strands straight.
  vec2 phase = sp != 0.0 ? p.xz / sp * PI : vec2(0.0);
  vec3 qx = p;
  qx.z = rep(p.z, sp);
  qx.y -= sin(phase.x) * amplitude;
  float strandX = length(qx.yz) - r;
  vec3 qz = p;
  qz.x = rep(p.x, sp);
  qz.y -= sin(phase.y + PI * 0.5) * amplitude;
  float strandZ = length(qz.xy) - r;
  return opSmoothUnion(strandX, strandZ, sm * 0.3);
}

// "Scaffolding": columns, beams along x and z, and crossed braces on the faces of every cell; the
// surface ripples slowly with height.
float mapScaffolding(vec3 p, float sp, float rad, float sm, float t) {
  float bw = rad * 1.5;
  float bh = rad * 0.8;
  vec3 q = rep(p, sp);
  float o = sp * 0.4;
  vec3 column = q;
  column.xz = abs(q.xz) - o;
  vec3 beamX = q;
  beamX.yz = abs(q.yz) - o;
  vec3 beamZ = q;
  beamZ.xy = abs(q.xy) - o;
  vec3 faceX = q;
  faceX.x = abs(q.x) - o;
  vec3 faceZ = q;
  faceZ.z = abs(q.z) - o;
  float d = sdBox(column, vec3(bw, sp * 0.5, bw));
  d = opSmoothUnion(d, sdBox(beamX, vec3(sp * 0.5, bh, bw)), sm * 0.3);
  d = opSmoothUnion(d, sdBox(beamZ, vec3(bw, bh, sp * 0.5)), sm * 0.3);
  vec3 braceX = vec3(bw * 0.7, sp * 0.55, bw * 0.5);
  vec3 braceZ = vec3(sp * 0.55, bw * 0.5, bw * 0.7);
  d = opSmoothUnion(d, sdBox(rotX(PI * 0.25) * faceX, braceX), sm * 0.5);
  d = opSmoothUnion(d, sdBox(rotX(-PI * 0.25) * faceX, braceX), sm * 0.5);
  d = opSmoothUnion(d, sdBox(rotZ(PI * 0.25) * faceZ, braceZ), sm * 0.5);
  d = opSmoothUnion(d, sdBox(rotZ(-PI * 0.25) * faceZ, braceZ), sm * 0.5);
  return d + 0.3 * sin(t * 0.6 + p.y * 2.0) * rad * 0.1;
}

float mapScene(vec3 p, int mode, float sp, float rad, float sm, float t) {
  if (mode == 0) return mapCubicLattice(p, sp, rad, sm, t);
  if (mode == 1) return mapDiamondLattice(p, sp, rad, sm, t);
  if (mode == 2) return mapHoneycomb(p, sp, rad, sm, t);
  if (mode == 3) return mapVoronoi(p, sp, rad, sm, t);
  if (mode == 4) return mapWoven(p, sp, rad, sm, t);
  if (mode == 5) return mapScaffolding(p, sp, rad, sm, t);
  return MAX_DIST;
}
