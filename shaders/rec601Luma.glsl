// rec601Luma(rgb): luma of a colour with the Rec. 601 weights 0.299, 0.587, 0.114.
float rec601Luma(vec3 rgb) {
  return dot(rgb, vec3(0.299, 0.587, 0.114));
}
