#pragma once
// What the edit form feeds to the profile graph when it loads a dive. The graph's view
// implements it; the form calls the eighteen setters in this order, then requestRedisplay().
#include "logbook/PlongeeTypes.h"

class ProfileViewFeed {
public:
    virtual ~ProfileViewFeed() = default;
    virtual void setProfilData(const logbook::Series& depth) = 0;
    virtual void setPalierFlag(const logbook::Series& asc) = 0;
    virtual void setVitesseFlag(const logbook::Series& slow) = 0;
    virtual void setCeilingFlag(const logbook::Series& ceil) = 0;
    virtual void setSurfaceFlag(const logbook::Series& surf) = 0;
    virtual void setGazFlag(const logbook::Series& gaz) = 0;
    virtual void setPressData(const logbook::Series& press) = 0;
    virtual void setFracO2(int percent) = 0;
    virtual void setPpO2(int code) = 0;
    virtual void setPressDepart(int bar) = 0;
    virtual void setPressFin(int bar) = 0;
    virtual void setSamplingRate(int code) = 0;
    virtual void setEan_5m(int percent) = 0;
    virtual void setEan_10m(int percent) = 0;
    virtual void setEan_15m(int percent) = 0;
    virtual void setEan_20m(int percent) = 0;
    virtual void setEan_25m(int percent) = 0;
    virtual void setEan_30m(int percent) = 0;
    // setNeedsDisplay: the setters above do not redraw by themselves.
    virtual void requestRedisplay() = 0;
};
