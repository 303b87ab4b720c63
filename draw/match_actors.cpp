#include "draw/match_actors.h"

#include "draw/actor_hazards.h"
#include "draw/actor_objects.h"
#include "draw/actor_opponent.h"
#include "draw/actor_player.h"
#include "match/state.h"

// Later pictures cover earlier ones: the player lies over the opponent and
// the objects, the roaming hazard and the rain over everything else.
void DrawMatchActors() {
  DrawStageObjects();
  DrawOpponent();
  DrawPlayer();
  DrawSpirit();
  DrawDebris();
  if (roamingHazard.state != 0) DrawRoamingHazard(roamingHazard);
  DrawRaindrops();
}
