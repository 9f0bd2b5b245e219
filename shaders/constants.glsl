// PI and TAU in single precision.
#define PI 3.14159265359
#define TAU 6.28318530718
