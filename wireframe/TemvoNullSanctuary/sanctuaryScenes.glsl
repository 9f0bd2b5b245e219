// The six spaces of TemvoNullSanctuary and their dispatcher. The scene values are mapped already:
// sc the overall scale, sm the smooth-blend radius, colR the column radius and wallT the wall
// thickness as fractions of sc, archH the arch height as a fraction of sc, t the animation time.
// Rooms are hollows: the negated distance of their shape, so that matter fills the space around.
// mapScene(p, mode, sc, sm, colR, wallT, archH, t): modes 0 to 5 in the order of "Mode"; any other
// mode gives MAX_DIST, which the march never hits.
#define MAX_DIST 30.0
#include "constants.glsl"
#include "sdf/sdSphere.glsl"
#include "sdf/sdBox.glsl"
#include "sdf/sdTorus.glsl"
#include "sdf/sdCylinder.glsl"
#include "sdf/sdCylInf.glsl"
#include "sdf/sdOctahedron.glsl"
#include "sdf/opBoolean.glsl"
#include "sdf/opSmooth.glsl"
#include "sdf/rotXYZ.glsl"
#include "sdf/rep.glsl"

// The half-space on the side of the unit normal n where dot(p, n) < -d is solid.
float sdPlane(vec3 p, vec3 n, float d) {
  return dot(p, n) + d;
}

// A pointed arch standing on y = 0: two overlapping spheres side by side along x, joined, with
// everything below y = 0 cut away.
float sdArch(vec3 p, float width, float height) {
  float r = 0.6 * width;
  float d1 = length(p - vec3(-0.3 * width, 0.5 * height, 0.0)) - r;
  float d2 = length(p - vec3(0.3 * width, 0.5 * height, 0.0)) - r;
  return max(min(d1, d2), -p.y);
}

// An endless cylinder along z whose axis lies at height radius, so that it touches y = 0.
float sdVault(vec3 p, float radius) {
  return length(vec2(p.x, p.y - radius)) - radius;
}

// "Gothic Cathedral": a nave of bays 2 sc long with a groin vault on its ceiling, a pair of
// columns with capitals, a window in each side wall and a rosette pierced through both walls,
// whose six small circles on its outline turn with t.
float mapGothicCathedral(vec3 p, float sc, float sm, float colR, float wallT, float archH,
                         float t) {
  float bay = 2.0 * sc;
  vec3 q = p;
  q.z = rep(p.z, bay);
  float naveW = 1.2 * sc;
  float naveH = 1.5 * sc;
  // The nave's coordinate along z is left out: a box of the bay's length would close every bay
  // at its ends, where its distance falls to 0.
  float nave = -sdBox(vec3(q.xy, 0.0), vec3(naveW, naveH, MAX_DIST));
  vec3 v = q - vec3(0.0, naveH, 0.0);
  float mainVault = -sdVault(v, 0.9 * naveW);
  float crossVault = -sdVault(v.zyx, 0.9 * naveW);
  nave = max(nave, opIntersect(mainVault, crossVault));

  vec3 c = q;
  c.x = abs(c.x) - 0.85 * naveW;
  float columns = sdCylinder(c, colR * sc, naveH);
  vec3 k = c - vec3(0.0, 0.95 * naveH, 0.0);
  float capital = opSmoothUnion(sdSphere(k, 2.0 * colR * sc),
                                sdTorus(k, vec2(2.2 * colR * sc, 0.4 * colR * sc)), 0.5 * sm);
  columns = opSmoothUnion(columns, capital, sm);

  vec3 a = q;
  a.x = abs(a.x) - 1.05 * naveW;
  float windowW = 0.4 * sc;
  float windowH = archH * sc;
  float archCut = opUnion(sdBox(a, vec3(3.0 * wallT * sc, 0.5 * windowH, 0.5 * windowW)),
                          sdArch(a, windowW, windowH));

  vec3 r = q - vec3(0.0, 0.7 * naveH, 0.0);
  float rosette = sdCylInfX(r, 0.25 * sc);
  for (int i = 0; i < 6; i++) {
    float angle = float(i) * PI / 3.0 + 0.1 * t;
    vec3 centre = vec3(0.0, 0.25 * sc * cos(angle), 0.25 * sc * sin(angle));
    rosette = opUnion(rosette, sdCylInfX(r - centre, 0.06 * sc));
  }

  float floorSolid = sdPlane(p, vec3(0.0, 1.0, 0.0), naveH);
  float d = opSmoothUnion(nave, columns, sm);
  d = opSmoothSubtract(archCut, d, 0.5 * sm);
  d = opSmoothSubtract(rosette, d, 0.3 * sm);
  return opUnion(d, floorSolid);
}

// "Infinite Staircase": modules 3.5 sc wide along x and z, each mirrored into its quadrants, with
// two flights of eight steps, a landing, a rail with posts and a centre column; thin bridges in
// every 2 sc along x and z, at the heights where |y| - 0.8 sc is a multiple of 4 sc.
float mapInfiniteStaircase(vec3 p, float sc, float colR) {
  float module = 3.5 * sc;
  vec3 q = p;
  q.xz = rep(p.xz, vec2(module));
  vec3 f = vec3(abs(q.x), q.y, abs(q.z));
  float stepH = 0.12 * sc;
  float stepD = 0.25 * sc;
  float stepW = 0.6 * sc;
  float d = MAX_DIST;
  for (int i = 0; i < 8; i++) {
    float rise = float(i) * stepH - 0.5 * sc;
    float run = 0.8 * float(i) * stepD;
    d = opUnion(d, sdBox(f - vec3(run, rise, 0.0), vec3(0.5 * stepD, 0.5 * stepH, 0.5 * stepW)));
    d = opUnion(d, sdBox(f - vec3(0.0, rise, run), vec3(0.5 * stepW, 0.5 * stepH, 0.5 * stepD)));
  }
  d = opUnion(d, sdBox(f - vec3(5.6 * stepD, 7.0 * stepH - 0.5 * sc, 0.0),
                       vec3(stepD, 0.5 * stepH, 0.5 * stepW)));
  d = opUnion(d, sdCylInfX(f - vec3(0.0, 0.1 * sc, 0.5 * stepW), 0.3 * colR * sc));
  vec3 u = f - vec3(0.0, 0.0, 0.5 * stepW);
  u.x = rep(u.x, 1.6 * stepD);
  d = opUnion(d, sdCylinder(u, 0.15 * colR * sc, 0.4 * sc));
  d = opUnion(d, sdCylinder(q, 1.5 * colR * sc, 1.5 * sc));

  float bridgeM = 2.0 * sc;
  vec3 m = p;
  m.y = rep(abs(m.y), 2.0 * bridgeM);
  m.xz = rep(m.xz, vec2(bridgeM));
  return opUnion(d, sdBox(m - vec3(0.0, 0.8 * sc, 0.0), vec3(0.3 * sc, 0.04 * sc, 0.8 * sc)));
}

// "Temple Columns": a grid of columns sc apart with bases and capitals, beams across their tops
// running endless along x and along z, a floor, and a ceiling with a round recess above every
// column.
float mapTempleColumns(vec3 p, float sc, float sm, float colR) {
  float g = sc;
  vec3 q = p;
  q.xz = rep(p.xz, vec2(g));
  float hc = 1.8 * sc;
  float R = colR * sc;
  float column = opUnion(sdCylinder(q, R, hc), sdCylinder(q + vec3(0.0, hc, 0.0), 1.8 * R, 0.08 * sc));
  vec3 k = q - vec3(0.0, hc, 0.0);
  float cap = opSmoothUnion(sdSphere(k, 2.0 * R), sdTorus(k, vec2(2.2 * R, 0.3 * R)), 0.5 * sm);
  cap = opSmoothUnion(cap, sdTorus(k - vec3(0.0, 0.8 * R, 0.0), vec2(1.8 * R, 0.2 * R)), 0.5 * sm);
  float d = opSmoothUnion(column, cap, sm);

  // Each beam's coordinate along its own axis is left out, so it runs without end.
  vec3 b = p - vec3(0.0, hc + R, 0.0);
  float beamX = sdBox(vec3(0.0, b.y, rep(b.z, g)), vec3(MAX_DIST, 0.06 * sc, 0.08 * sc));
  float beamZ = sdBox(vec3(rep(b.x, g), b.y, 0.0), vec3(0.08 * sc, 0.06 * sc, MAX_DIST));
  d = opUnion(d, opUnion(beamX, beamZ));
  d = opUnion(d, sdPlane(p, vec3(0.0, 1.0, 0.0), hc));

  float ceilingH = hc + 1.5 * R;
  float ceiling = sdPlane(p, vec3(0.0, -1.0, 0.0), ceilingH);
  vec3 e = p - vec3(0.0, ceilingH, 0.0);
  e.xz = rep(e.xz, vec2(g));
  ceiling = opSubtract(sdCylinder(e, 0.25 * sc, 0.2 * sc), ceiling);
  return opUnion(d, ceiling);
}

// "Fractal Tower": five hollow boxes with round windows, each level half the size of the one
// below, moved up, folded into four and turned; on solid ground below y = 0.
float mapFractalTower(vec3 p, float sc, float wallT) {
  float wall = wallT * sc;
  float d = MAX_DIST;
  vec3 q = p;
  float s = sc;
  float c = cos(0.2);
  float sn = sin(0.2);
  for (int i = 0; i < 5; i++) {
    float box = sdBox(q, vec3(s, 1.5 * s, s));
    box = opSubtract(sdSphere(q - vec3(s, 0.0, 0.0), 0.5 * s), box);
    box = opSubtract(sdSphere(q - vec3(-s, 0.0, 0.0), 0.5 * s), box);
    box = opSubtract(sdSphere(q - vec3(0.0, 0.0, s), 0.5 * s), box);
    box = opSubtract(sdSphere(q - vec3(0.0, 0.0, -s), 0.5 * s), box);
    box = opSubtract(sdBox(q, vec3(s - wall, 1.5 * s - wall, s - wall)), box);
    d = opUnion(d, box);
    q.y -= 1.5 * s;
    q.xz = abs(q.xz) - 0.7 * s;
    q.xz = vec2(c * q.x - sn * q.z, sn * q.x + c * q.z);
    s *= 0.45;
  }
  return opUnion(d, sdPlane(p, vec3(0.0, 1.0, 0.0), 0.0));
}

// "Portal Hall": a vaulted hall in segments 2 sc long, each closed near its far end by a wall with
// a round opening (even segments) or a pointed-arch one (odd), framed by a border; niches in the
// side walls, a pair of portal columns, and a floor of raised tiles.
float mapPortalHall(vec3 p, float sc, float sm, float colR, float wallT, float archH) {
  float segment = 2.0 * sc;
  // A segment length of 0 (a scale of 0) puts every point in segment 0 instead of dividing by it.
  float n = segment != 0.0 ? floor((p.z + 0.5 * segment) / segment) : 0.0;
  vec3 q = p;
  q.z = rep(p.z, segment);
  float hallW = 0.8 * sc;
  float hallH = 1.2 * sc;
  // Open-ended as the nave: the hall's coordinate along z is left out.
  float corridor = -sdBox(vec3(q.xy, 0.0), vec3(hallW, hallH, MAX_DIST));
  vec3 v = q - vec3(0.0, hallH, 0.0);
  corridor = max(corridor, -sdVault(v, 0.95 * hallW));

  vec3 w = q - vec3(0.0, 0.0, 0.48 * segment);
  float wall = sdBox(w, vec3(hallW, hallH, wallT * sc));
  float cut;
  if (mod(n, 2.0) < 0.5) {
    cut = sdCylInfZ(w, 0.5 * sc);
  } else {
    cut = opUnion(sdBox(w, vec3(0.35 * sc, 0.5 * sc * archH, 3.0 * wallT * sc)),
                  sdArch(w, 0.7 * sc, sc * archH));
  }
  corridor = opUnion(corridor, opSubtract(cut, wall));
  // The frame: the opening's outline pushed out by 0.8 wallT sc, less the opening itself, as deep
  // as twice the wall's half thickness on either side of it.
  float border = 0.8 * wallT * sc;
  float frame = max(max(cut - border, -cut), abs(w.z) - 2.0 * wallT * sc);
  corridor = opUnion(corridor, frame);

  vec3 ni = q;
  ni.x = abs(ni.x) - 0.95 * hallW;
  float niche = opUnion(sdBox(ni, vec3(3.0 * wallT * sc, 0.4 * sc, 0.3 * sc)),
                        sdArch(ni, 0.6 * sc, 0.5 * sc));
  corridor = opSmoothSubtract(niche, corridor, 0.3 * sm);

  vec3 c = q - vec3(0.0, 0.0, 0.48 * segment);
  c.x = abs(c.x) - 0.45 * sc;
  corridor = opUnion(corridor, sdCylinder(c, 0.7 * colR * sc, hallH));

  float tile = 0.3 * sc;
  vec3 tp = p + vec3(0.0, hallH, 0.0);
  tp.xz = rep(tp.xz, vec2(tile));
  float tiles = sdBox(tp, vec3(0.45 * tile, 0.02 * sc, 0.45 * tile));
  return opUnion(corridor, opUnion(sdPlane(p, vec3(0.0, 1.0, 0.0), hallH), tiles));
}

// "Crystalline Vault": hollow octahedra with eight round windows in cells 0.8 sc wide, struts
// along x, z and a diagonal, and a second layer of smaller hollow octahedra offset by half a cell.
float mapCrystallineVault(vec3 p, float sc, float wallT) {
  float cell = 0.8 * sc;
  float wall = wallT * sc;
  vec3 q = rep(p, cell);
  float shell = opSubtract(sdOctahedron(q, 0.48 * cell - wall), sdOctahedron(q, 0.48 * cell));
  // The nearest of the eight windows at (+-1, +-1, +-1) x 0.16 cell is the one in q's octant.
  shell = opSubtract(sdSphere(abs(q) - 0.16 * cell, 0.15 * cell), shell);

  vec3 a = q;
  a.y = abs(a.y) - 0.25 * cell;
  float strutX = sdBox(a, vec3(0.5 * cell, 0.4 * wall, 0.4 * wall));
  float strutZ = sdBox(a, vec3(0.4 * wall, 0.4 * wall, 0.5 * cell));
  vec3 b = q * rotY(PI / 4.0);
  b.y = abs(b.y) - 0.25 * cell;
  float strutDiag = sdBox(b, vec3(0.35 * cell, 0.3 * wall, 0.3 * wall));
  float d = opUnion(shell, opUnion(strutX, opUnion(strutZ, strutDiag)));

  vec3 q2 = rep(p + 0.5 * cell, cell);
  float shell2 = opSubtract(sdOctahedron(q2, 0.35 * cell - wall), sdOctahedron(q2, 0.35 * cell));
  shell2 = opSubtract(sdSphere(q2, 0.12 * cell), shell2);
  return opUnion(d, shell2);
}

float mapScene(vec3 p, int mode, float sc, float sm, float colR, float wallT, float archH,
               float t) {
  if (mode == 0) return mapGothicCathedral(p, sc, sm, colR, wallT, archH, t);
  if (mode == 1) return mapInfiniteStaircase(p, sc, colR);
  if (mode == 2) return mapTempleColumns(p, sc, sm, colR);
  if (mode == 3) return mapFractalTower(p, sc, wallT);
  if (mode == 4) return mapPortalHall(p, sc, sm, colR, wallT, archH);
  if (mode == 5) return mapCrystallineVault(p, sc, wallT);
  return MAX_DIST;
}
