/*
 * Queues the same member pass for each camera it is called with.
 */
#include "effects/GlowText.h"

void GlowText::QueuePasses(engine::PassQueue& queue, const engine::Camera&) { queue.Enqueue(m_ScriptablePass); }
