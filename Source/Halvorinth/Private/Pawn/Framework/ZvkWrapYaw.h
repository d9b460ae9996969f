#pragma once

// A yaw wrapped once into -180..180.
float ZvkWrapYaw(float Yaw);
