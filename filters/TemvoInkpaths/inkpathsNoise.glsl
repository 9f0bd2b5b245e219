// The noise and hashes under TemvoInkpaths' patterns: two hashes of its own, 3-D simplex noise
// with a curl field and a fractal sum built on it.

// hash21K45(p): pseudo-random float in [0, 1) from a 2-D point.
float hash21K45(vec2 p) {
  p = fract(p * vec2(123.34, 456.21));
  p += dot(p, p + 45.32);
  return fract(p.x * p.y);
}

// hash22Sin(p): pseudo-random point in [0, 1)^2 from a 2-D point.
vec2 hash22Sin(vec2 p) {
  vec2 q = vec2(dot(p, vec2(127.1, 311.7)), dot(p, vec2(269.5, 183.3)));
  return fract(sin(q) * 43758.5453123);
}

vec3 mod289(vec3 x) {
  return x - floor(x * (1.0 / 289.0)) * 289.0;
}

vec4 mod289(vec4 x) {
  return x - floor(x * (1.0 / 289.0)) * 289.0;
}

vec4 permute(vec4 x) {
  return mod289(((x * 34.0) + 10.0) * x);
}

vec4 taylorInvSqrt(vec4 r) {
  return 1.79284291400159 - 0.85373472095314 * r;
}

// snoise(v): 3-D simplex noise, roughly in [-1, 1]: falloff radius 0.5, scale 105.
float snoise(vec3 v) {
  const vec2 C = vec2(1.0 / 6.0, 1.0 / 3.0);

  // The simplex corner cell and the offsets of v from its four corners.
  vec3 i = floor(v + dot(v, C.yyy));
  vec3 x0 = v - i + dot(i, C.xxx);
  vec3 g = step(x0.yzx, x0.xyz);
  vec3 l = 1.0 - g;
  vec3 i1 = min(g, l.zxy);
  vec3 i2 = max(g, l.zxy);
  vec3 x1 = x0 - i1 + C.xxx;
  vec3 x2 = x0 - i2 + C.yyy;
  vec3 x3 = x0 - 0.5;

  // A permutation of the corners' lattice points.
  i = mod289(i);
  vec4 pp = permute(permute(permute(i.z + vec4(0.0, i1.z, i2.z, 1.0)) + i.y + vec4(0.0, i1.y, i2.y, 1.0)) +
                    i.x + vec4(0.0, i1.x, i2.x, 1.0));

  // Gradients from a 7 x 7 grid mapped onto an octahedron.
  const float n_ = 0.142857142857;
  vec3 ns = vec3(2.0 * n_, 0.5 * n_ - 1.0, n_);
  vec4 j = pp - 49.0 * floor(pp * ns.z * ns.z);
  vec4 x_ = floor(j * ns.z);
  vec4 y_ = floor(j - 7.0 * x_);
  vec4 x = x_ * ns.x + ns.yyyy;
  vec4 y = y_ * ns.x + ns.yyyy;
  vec4 h = 1.0 - abs(x) - abs(y);
  vec4 b0 = vec4(x.xy, y.xy);
  vec4 b1 = vec4(x.zw, y.zw);
  vec4 s0 = floor(b0) * 2.0 + 1.0;
  vec4 s1 = floor(b1) * 2.0 + 1.0;
  vec4 sh = -step(h, vec4(0.0));
  vec4 a0 = b0.xzyw + s0.xzyw * sh.xxyy;
  vec4 a1 = b1.xzyw + s1.xzyw * sh.zzww;
  vec3 g0 = vec3(a0.xy, h.x);
  vec3 g1 = vec3(a0.zw, h.y);
  vec3 g2 = vec3(a1.xy, h.z);
  vec3 g3 = vec3(a1.zw, h.w);
  vec4 norm = taylorInvSqrt(vec4(dot(g0, g0), dot(g1, g1), dot(g2, g2), dot(g3, g3)));
  g0 *= norm.x;
  g1 *= norm.y;
  g2 *= norm.z;
  g3 *= norm.w;

  // The corners' contributions.
  vec4 m = max(0.5 - vec4(dot(x0, x0), dot(x1, x1), dot(x2, x2), dot(x3, x3)), 0.0);
  m = m * m;
  return 105.0 * dot(m * m, vec4(dot(g0, x0), dot(g1, x1), dot(g2, x2), dot(g3, x3)));
}

// curlNoiseSimplex(p, t): the curl of the noise field over the plane at time t, a divergence-free
// 2-D flow.
vec2 curlNoiseSimplex(vec2 p, float t) {
  const float eps = 0.001;
  float n = snoise(vec3(p.x, p.y + eps, t));
  float s = snoise(vec3(p.x, p.y - eps, t));
  float e = snoise(vec3(p.x + eps, p.y, t));
  float w = snoise(vec3(p.x - eps, p.y, t));
  return vec2((n - s) / (2.0 * eps), -(e - w) / (2.0 * eps));
}

// fbmSimplex(p, t, octaves): the sum over i < octaves (at most 4) of 0.5^(i+1) snoise(p 2^i, t).
float fbmSimplex(vec2 p, float t, int octaves) {
  float sum = 0.0;
  float amp = 0.5;
  float freq = 1.0;
  for (int i = 0; i < 4; i++) {
    if (i >= octaves) break;
    sum += amp * snoise(vec3(p * freq, t));
    amp *= 0.5;
    freq *= 2.0;
  }
  return sum;
}
