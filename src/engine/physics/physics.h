// Everything game code needs from physics.
#pragma once
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_material.h"
#include "engine/physics/rigidbody2d.h"
