// TemvoInkpaths' six line patterns. Each takes (p, t, thick, dens, spd, scl, cplx): p the
// centred, turned and folded coordinate in frame heights, t the time in seconds, thick two stroke
// widths (coverage falls to 0 at that distance from a stroke's centre line) and the parameters
// "Density", "Speed", "Scale" and "Complexity", 0..1; each returns its line coverage at each of
// the two widths, clamped to [0, 1]. The two widths are the lines' and their glow's: the costly
// part of a pattern (traces, curves, stars) does not depend on the width and is done once for
// both. Counts derived from the parameters stop loops whose bounds are constants.
#include "constants.glsl"
#include "inkpathsNoise.glsl"

// Coverage 1 on the centre line, 0 at distance thickness and beyond, for each of two widths.
vec2 line(float d, vec2 thickness) {
  return 1.0 - smoothstep(vec2(0.0), thickness, vec2(d));
}

// Distance from p to the segment from a to b.
float sdLine(vec2 p, vec2 a, vec2 b) {
  vec2 pa = p - a;
  vec2 ba = b - a;
  float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
  return length(pa - ba * h);
}

// Distance from p to the outline of the circle of radius r about c.
float sdCircle(vec2 p, vec2 c, float r) {
  return abs(length(p - c) - r);
}

// Streamlines: from the centre of each of the nine grid cells around p a trace follows the curl
// flow with some fractal noise; the coverage is that of the traced points, gridSize * 0.15 apart.
vec2 flowField(vec2 p, float t, vec2 thick, float dens, float spd, float scl, float cplx) {
  float gridSize = mix(0.15, 0.04, dens);
  int octaves = int(mix(1.0, 4.0, cplx));
  int steps = int(mix(8.0, 32.0, cplx));
  float animT = t * mix(0.1, 1.0, spd);
  float s = mix(1.0, 6.0, scl);
  vec2 cell = floor(p / gridSize);
  vec2 result = vec2(0.0);
  for (int dy = -1; dy <= 1; dy++) {
    for (int dx = -1; dx <= 1; dx++) {
      vec2 pos = (cell + vec2(dx, dy) + 0.5) * gridSize;
      float minDist = 1e6;
      for (int i = 0; i < 32; i++) {
        if (i >= steps) break;
        vec2 flow = curlNoiseSimplex(pos * s, animT) +
                    0.3 * vec2(fbmSimplex(2.0 * s * pos, 0.7 * animT, octaves),
                               fbmSimplex(2.0 * s * pos + 100.0, 0.7 * animT, octaves));
        minDist = min(minDist, length(p - pos));
        // Where the flow vanishes the trace stays where it is.
        float flowLength = length(flow);
        if (flowLength > 0.0) pos += flow / flowLength * gridSize * 0.15;
      }
      result += line(minDist, thick);
    }
  }
  return clamp(result, 0.0, 1.0);
}

// A flower of circles of radius R: the centre, a first ring of six, a second ring of six that
// fades in and out, connecting lines between the thirteen centres and an outer ring.
vec2 sacredGeometry(vec2 p, float t, vec2 thick, float dens, float spd, float scl, float cplx) {
  float animT = t * mix(0.1, 0.8, spd);
  p = p * mix(0.3, 1.5, scl);
  int numCircles = int(mix(3.0, 19.0, dens));
  float phaseIn = 0.5 * sin(0.5 * animT) + 0.5;
  float rotPhase = 0.2 * animT;
  const float R = 0.15;

  // Centre 0, the first ring 1 to 6, the second ring 7 to 12.
  vec2 centres[13];
  centres[0] = vec2(0.0);
  for (int i = 0; i < 6; i++) {
    float a = float(i) * TAU / 6.0 + rotPhase;
    centres[1 + i] = R * vec2(cos(a), sin(a));
    float b = float(i) * TAU / 6.0 + PI / 6.0 + rotPhase;
    centres[7 + i] = 1.732 * R * vec2(cos(b), sin(b));
  }

  vec2 result = line(sdCircle(p, centres[0], R), thick);
  for (int i = 0; i < 6; i++) {
    if (i >= numCircles - 1) break;
    result = max(result, line(sdCircle(p, centres[1 + i], R), thick));
  }
  if (numCircles > 7) {
    float fade = smoothstep(0.0, 0.3, phaseIn - 0.2);
    for (int i = 0; i < 6; i++) {
      if (i + 7 >= numCircles) break;
      result = max(result, line(sdCircle(p, centres[7 + i], R), thick) * fade);
    }
  }

  // The first maxConnections pairs (i, j), i < j, in order of i and then j.
  if (cplx > 0.3) {
    int maxConnections = int(mix(6.0, 42.0, cplx));
    float weight = smoothstep(0.0, 0.5, phaseIn) * 0.7;
    int drawn = 0;
    for (int i = 0; i < 13; i++) {
      for (int j = i + 1; j < 13; j++) {
        if (drawn >= maxConnections) break;
        result = max(result, line(sdLine(p, centres[i], centres[j]), 0.5 * thick) * weight);
        drawn++;
      }
    }
  }

  if (dens > 0.5) result = max(result, line(sdCircle(p, vec2(0.0), 3.0 * R), thick) * smoothstep(0.5, 1.0, dens));
  return clamp(result, 0.0, 1.0);
}

// A scrolling board of cells g wide, each with a trace (straight, bent or a junction), and some
// with a node ring, a filled node and a short branch.
vec2 circuitBoard(vec2 p, float t, vec2 thick, float dens, float spd, float scl, float cplx) {
  float g = mix(0.12, 0.03, dens);
  float animT = t * mix(0.05, 0.5, spd);
  p = p * mix(1.0, 5.0, scl) + vec2(0.3 * animT, 0.1 * animT);
  vec2 cell = floor(p / g);
  float nodeRadius = 0.15 * g;
  vec2 result = vec2(0.0);
  for (int dy = -1; dy <= 1; dy++) {
    for (int dx = -1; dx <= 1; dx++) {
      vec2 n = cell + vec2(dx, dy);
      vec2 o = n * g;
      vec2 mid = o + vec2(g / 2.0, g / 2.0);
      vec2 left = o + vec2(0.0, g / 2.0);
      vec2 right = o + vec2(g, g / 2.0);
      vec2 top = o + vec2(g / 2.0, g);

      int kind = int(6.0 * hash21K45(0.73 * n + 0.5));
      float d;
      if (kind <= 1) {
        d = sdLine(p, left, right);
      } else if (kind <= 3) {
        d = sdLine(p, o + vec2(g / 2.0, 0.0), top);
      } else if (kind == 4) {
        d = min(sdLine(p, left, mid), sdLine(p, mid, top));
      } else {
        d = min(sdLine(p, left, right), sdLine(p, mid, top));
      }
      result = max(result, line(d, thick));

      float h2 = hash21K45(1.37 * n + 7.0);
      if (h2 > 0.5) {
        result = max(result, line(sdCircle(p, mid, nodeRadius), thick));
        if (h2 > 0.75) result = max(result, line(length(p - mid) - 0.6 * nodeRadius, thick));
      }

      if (cplx > 0.5) {
        float h3 = hash21K45(2.91 * n + 13.0);
        if (h3 > 0.6) {
          vec2 end = mid + vec2(0.4 * g, h3 > 0.8 ? 0.3 * g : -0.3 * g);
          result = max(result, line(sdLine(p, mid + vec2(0.1 * g, 0.0), end), 0.6 * thick) * 0.6);
        }
      }
    }
  }
  return clamp(result, 0.0, 1.0);
}

// Twinkling stars in some of the 5 x 5 cells around p, the bright ones with a cross, joined to
// the later stars within connectDist.
vec2 constellation(vec2 p, float t, vec2 thick, float dens, float spd, float scl, float cplx) {
  float cellSize = mix(0.2, 0.06, dens);
  float animT = t * mix(0.02, 0.2, spd);
  p = p * mix(0.8, 4.0, scl);
  float connectDist = cellSize * mix(1.2, 2.5, cplx);
  vec2 cell = floor(p / cellSize);

  vec2 stars[25];
  float brightness[25];
  int count = 0;
  for (int dy = -2; dy <= 2; dy++) {
    for (int dx = -2; dx <= 2; dx++) {
      vec2 n = cell + vec2(dx, dy);
      float h = hash21K45(0.47 * n + 3.0);
      if (h > mix(0.3, 0.7, 1.0 - dens)) continue;
      vec2 wobble = 0.05 * vec2(sin(animT + 10.0 * h), cos(1.3 * animT + 7.0 * h));
      stars[count] = (n + hash22Sin(1.23 * n + 5.0) + wobble) * cellSize;
      brightness[count] = 0.5 + 0.5 * sin(t * mix(1.0, 4.0, spd) + 20.0 * h);
      count++;
    }
  }

  vec2 result = vec2(0.0);
  for (int i = 0; i < 25; i++) {
    if (i >= count) break;
    vec2 star = stars[i];
    result = max(result, line(length(p - star), 2.0 * thick) * brightness[i]);
    if (brightness[i] > 0.7) {
      // A cross of arms L long and thick wide, fading toward their ends.
      vec2 cx = vec2(abs(p.x - star.x));
      vec2 cy = vec2(abs(p.y - star.y));
      vec2 L = 6.0 * thick;
      vec2 upright = vec2(lessThan(cx, 0.5 * thick)) * vec2(lessThan(cy, L));
      vec2 across = vec2(lessThan(cy, 0.5 * thick)) * vec2(lessThan(cx, L));
      result = max(result, upright * 0.5 * (1.0 - cy / L));
      result = max(result, across * 0.5 * (1.0 - cx / L));
    }
    for (int j = i + 1; j < 25; j++) {
      if (j >= count) break;
      float dist = length(star - stars[j]);
      if (dist < connectDist)
        result = max(result, line(sdLine(p, star, stars[j]), 0.5 * thick) * (1.0 - dist / connectDist) * 0.6);
    }
  }
  return clamp(result, 0.0, 1.0);
}

// Up to eight Lissajous curves about the centre, each drawn as samples - 1 segments (open: the
// last point is not joined back to the first).
vec2 lissajous(vec2 p, float t, vec2 thick, float dens, float spd, float scl, float cplx) {
  int numCurves = int(mix(1.0, 8.0, dens));
  float animT = t * mix(0.1, 1.0, spd);
  float A = mix(0.2, 0.45, scl);
  int samples = int(mix(64.0, 256.0, cplx));
  vec2 result = vec2(0.0);
  for (int k = 0; k < 8; k++) {
    if (k >= numCurves) break;
    float fk = float(k);
    float a = fk + 2.0;
    float b = fk + 3.0;
    float phaseX = animT * (1.0 + 0.3 * fk);
    float phaseY = animT * (0.7 + 0.2 * fk) + 0.25 * PI * fk;
    vec2 previous = A * vec2(sin(phaseX), sin(phaseY));
    float minDist = 1e6;
    for (int i = 1; i < 256; i++) {
      if (i >= samples) break;
      float theta = float(i) / float(samples) * TAU;
      vec2 point = A * vec2(sin(a * theta + phaseX), sin(b * theta + phaseY));
      minDist = min(minDist, sdLine(p, previous, point));
      previous = point;
    }
    result = max(result, line(minDist, thick) * (1.0 - 0.08 * fk));
  }
  return clamp(result, 0.0, 1.0);
}

// A ground grid in perspective, mirrored about the horizon p.y = 0: cross lines moving toward
// the viewer, converging lines, diagonals with "Complexity" above 0.4, and the horizon itself.
vec2 perspectiveGrid(vec2 p, float t, vec2 thick, float dens, float spd, float scl, float cplx) {
  float animT = t * mix(0.1, 1.0, spd);
  float gridScale = mix(4.0, 20.0, dens);
  float zScale = mix(1.0, 4.0, scl);
  float ay = max(abs(p.y), 0.01);

  float z = zScale / ay + animT * mix(0.5, 3.0, spd);
  float gz = fract(z / gridScale * dens);
  vec2 hLine = line(abs(gz - 0.5) * 2.0 * ay * 0.5, 1.5 * thick);

  float depthFade = exp(-0.5 * ay);
  float perspFade = smoothstep(0.0, 0.05, ay);

  float numV = mix(4.0, 16.0, dens);
  float spread = mix(2.0, 6.0, scl);
  vec2 vResult = vec2(0.0);
  for (int i = 0; i < 16; i++) {
    float fi = float(i);
    if (fi >= numV) break;
    float xPos = (fi - 0.5 * numV + 0.5) / numV;
    vResult = max(vResult, line(abs(p.x - xPos * ay * spread), thick));
  }

  vec2 result = max(hLine, vResult) * depthFade * perspFade;

  if (cplx > 0.4) {
    float f = 0.5 * gridScale;
    float d1 = fract((p.x / ay + z) * f * 0.3);
    float d2 = fract((-p.x / ay + z) * f * 0.3);
    vec2 diagonals = line(abs(d1 - 0.5) * 2.0 * ay * 0.3, thick) + line(abs(d2 - 0.5) * 2.0 * ay * 0.3, thick);
    result = max(result, diagonals * 0.3 * depthFade * perspFade * smoothstep(0.4, 0.8, cplx));
  }

  result = max(result, 0.8 * line(abs(p.y), 3.0 * thick));
  return clamp(result, 0.0, 1.0);
}
