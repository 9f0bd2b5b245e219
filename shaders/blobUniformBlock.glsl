// Up to 20 blobs: Blobs[i] = (cx, cy, area, 0) with the centroid in uv space (y up) and area
// the blob's share of the detection grid. Loops run while i < BlobCount and i < 20.
uniform vec4 Blobs[20];
uniform int BlobCount;
