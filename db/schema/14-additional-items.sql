/* The additional items of an order: the display group of a purpose in the additional-items
   window's list. */
ALTER TABLE DOP_ELEM_PURPS ADD GRP VARCHAR(100);
