// sdOctahedron(p, s): a bound (not the exact distance) for the regular octahedron about the origin
// whose vertices lie at distance s on the axes: exact on the faces' planes, smaller elsewhere.
float sdOctahedron(vec3 p, float s) {
  vec3 q = abs(p);
  return (q.x + q.y + q.z - s) * 0.57735027;
}
