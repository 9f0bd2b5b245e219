// sdSphere(p, r): signed distance from p to a sphere of radius r about the origin.
float sdSphere(vec3 p, float r) {
  return length(p) - r;
}
